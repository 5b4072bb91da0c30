#pragma once
// The bytes of a shared staging image, handed out as a ring of contiguous blocks. Each block
// holds the pixels of one put request until the X server has processed that request (requests
// are numbered and processed in order), so pixels still to be read are never overwritten and
// the client never waits for the server while there is room.
#include <cstddef>
#include <deque>
#include <optional>

class TPresentRing {
 public:
  explicit TPresentRing(std::size_t capacity) : FCapacity(capacity) {}

  std::size_t Capacity() const { return FCapacity; }

  // A free block of size bytes (0 < size <= Capacity) for the request numbered sequence, given
  // that every request up to processed is done. Empty when the blocks of requests still in
  // flight leave no room: then wait for the server and call Clear.
  std::optional<std::size_t> Reserve(std::size_t size, unsigned long sequence, unsigned long processed);

  // Every request has been processed.
  void Clear() { FBlocks.clear(); }

 private:
  struct TBlock {
    std::size_t Start, End;
    unsigned long Sequence;
  };
  std::optional<std::size_t> FreeStart(std::size_t size) const;

  std::size_t FCapacity;
  std::deque<TBlock> FBlocks;  // in flight, oldest first, laid out in that order round the ring
};
