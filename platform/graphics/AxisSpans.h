#pragma once
// The one rule by which every scaled drawing of the graphics layer picks its source pixels along
// an axis, so that stretched copies, sharp stretches and pages scaled straight from their file
// agree pixel for pixel: where the axis grows (or keeps its size) each destination pixel takes
// the single nearest source pixel, and every source pixel lands at least once; where it shrinks
// each takes the run of source pixels it covers, and the runs tile the source without gaps.
#include <algorithm>
#include <cstdint>
#include <vector>

// The source range [First, Last) of one destination pixel.
struct TAxisSpan {
  int First = 0, Last = 0;
  bool Empty() const { return Last <= First; }
};

// The spans of destination indices [first, last) of an axis of destSize pixels showing srcSize
// source pixels.
inline std::vector<TAxisSpan> AxisSpans(int first, int last, int destSize, int srcSize) {
  std::vector<TAxisSpan> spans;
  spans.reserve(static_cast<std::size_t>(std::max(last - first, 0)));
  const std::int64_t d = destSize, s = srcSize;
  for (std::int64_t i = first; i < last; ++i) {
    if (d < s) {
      spans.push_back({static_cast<int>(i * s / d), static_cast<int>((i + 1) * s / d)});
    } else {
      const int nearest = static_cast<int>((2 * i + 1) * s / (2 * d));
      spans.push_back({nearest, nearest + 1});
    }
  }
  return spans;
}
