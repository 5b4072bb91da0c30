#include "platform/backend/PresentRing.h"

std::optional<std::size_t> TPresentRing::Reserve(std::size_t size, unsigned long sequence, unsigned long processed) {
  if (size == 0 || size > FCapacity) return std::nullopt;
  while (!FBlocks.empty() && FBlocks.front().Sequence <= processed) FBlocks.pop_front();
  std::optional<std::size_t> start = FreeStart(size);
  if (start) FBlocks.push_back({*start, *start + size, sequence});
  return start;
}

// Blocks in flight cover [oldest.Start, newest.End) when they have not wrapped round the end,
// or [oldest.Start, end) and [0, newest.End) when they have; the free space follows the newest.
std::optional<std::size_t> TPresentRing::FreeStart(std::size_t size) const {
  if (FBlocks.empty()) return 0;
  const TBlock& oldest = FBlocks.front();
  const TBlock& newest = FBlocks.back();
  bool wrapped = newest.Start < oldest.Start;
  std::size_t limit = wrapped ? oldest.Start : FCapacity;
  if (newest.End + size <= limit) return newest.End;
  if (!wrapped && size <= oldest.Start) return 0;
  return std::nullopt;
}
