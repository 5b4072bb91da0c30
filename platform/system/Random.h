#pragma once
// The program's one source of pseudo-random numbers: uniform, seedable, and replaceable by tests.
#include <cstdint>
#include <functional>

// A uniform integer in 0 .. n - 1; 0 when n <= 0.
int Random(int n);
// Seeds the generator from the clock.
void Randomize();
// Seeds the generator with a fixed value, so the sequence that follows repeats.
void RandSeed(std::uint32_t seed);

// Replaces the source behind Random (the function receives n > 0 and must answer in 0 .. n - 1);
// an empty function restores the built-in generator.
using TRandomSource = std::function<int(int)>;
void SetRandomSource(TRandomSource source);

// Puts a source in place for the lifetime of the object and restores the previous one after.
class TScopedRandomSource {
 public:
  explicit TScopedRandomSource(TRandomSource source);
  ~TScopedRandomSource();
  TScopedRandomSource(const TScopedRandomSource&) = delete;
  TScopedRandomSource& operator=(const TScopedRandomSource&) = delete;

 private:
  TRandomSource FPrevious;
};
