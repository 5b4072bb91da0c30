#pragma once
// A fixed-size queue between exactly one producing thread and one consuming thread, without
// locks: each side owns one index and publishes it with release ordering. A full queue refuses
// the item instead of waiting, so the producer never blocks.
#include <array>
#include <atomic>
#include <cstddef>
#include <type_traits>

template <typename T, std::size_t N>
class TEventRing {
  static_assert(N >= 2 && (N & (N - 1)) == 0, "the capacity is a power of two");
  static_assert(std::is_trivially_copyable_v<T>);

 public:
  // Producer: false (and nothing queued) when the queue is full.
  bool Push(const T& Item) {
    const std::size_t tail = FTail.load(std::memory_order_relaxed);
    if (tail - FHead.load(std::memory_order_acquire) == N) return false;
    FItems[tail & (N - 1)] = Item;
    FTail.store(tail + 1, std::memory_order_release);
    return true;
  }

  // Consumer: false when the queue is empty.
  bool Pop(T& Item) {
    const std::size_t head = FHead.load(std::memory_order_relaxed);
    if (head == FTail.load(std::memory_order_acquire)) return false;
    Item = FItems[head & (N - 1)];
    FHead.store(head + 1, std::memory_order_release);
    return true;
  }

 private:
  std::array<T, N> FItems{};
  // On separate cache lines: each is written by one thread only.
  alignas(64) std::atomic<std::size_t> FHead{0};
  alignas(64) std::atomic<std::size_t> FTail{0};
};
