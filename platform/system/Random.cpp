#include "platform/system/Random.h"

#include <chrono>
#include <utility>

namespace {

// A permuted congruential generator (64-bit state, 32-bit output with xorshift and a random
// rotation): small, fast and statistically sound for drawing colours and spray dots.
class TPcg32 {
 public:
  void Seed(std::uint64_t seed) {
    FState = 0;
    Next();
    FState += seed;
    Next();
  }

  std::uint32_t Next() {
    const std::uint64_t old = FState;
    FState = old * 6364136223846793005ULL + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rotation = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rotation) | (xorshifted << ((32u - rotation) & 31u));
  }

  // Uniform in 0 .. bound - 1 without modulo bias: values in the short top part of the range
  // that would favour small results are drawn again.
  std::uint32_t Below(std::uint32_t bound) {
    const std::uint32_t threshold = (0u - bound) % bound;
    for (;;) {
      const std::uint32_t r = Next();
      if (r >= threshold) return r % bound;
    }
  }

 private:
  static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
  std::uint64_t FState = 0x853c49e6748fea9bULL;
};

TPcg32& Generator() {
  static TPcg32 generator;
  return generator;
}

TRandomSource& Replacement() {
  static TRandomSource replacement;
  return replacement;
}

}  // namespace

int Random(int n) {
  if (n <= 0) return 0;
  if (const TRandomSource& source = Replacement()) return source(n);
  return static_cast<int>(Generator().Below(static_cast<std::uint32_t>(n)));
}

void Randomize() {
  const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  Generator().Seed(static_cast<std::uint64_t>(ticks));
}

void RandSeed(std::uint32_t seed) { Generator().Seed(seed); }

void SetRandomSource(TRandomSource source) { Replacement() = std::move(source); }

TScopedRandomSource::TScopedRandomSource(TRandomSource source) : FPrevious(std::move(Replacement())) {
  Replacement() = std::move(source);
}

TScopedRandomSource::~TScopedRandomSource() { Replacement() = std::move(FPrevious); }
