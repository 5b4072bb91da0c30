#pragma once
// Shared by the benchmark programs: the physical reference most figures are measured against.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

// Copies the given bytes once per iteration, between two buffers exchanged after every copy, so
// that with buffers larger than the caches each copy reads and writes memory.
inline void MemcpyOutOfCache(benchmark::State& state, std::size_t bytes) {
  std::vector<char> a(bytes, 1), b(bytes, 2);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), bytes);
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
    std::swap(a, b);
  }
}
