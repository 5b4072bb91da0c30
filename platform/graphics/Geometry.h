#pragma once
// Points and rectangles. A rectangle's right and bottom edges are exclusive.
#include <algorithm>

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(TPoint p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
  TPoint TopLeft() const { return {Left, Top}; }
  TPoint BottomRight() const { return {Right, Bottom}; }

  // Moves each side outwards by dx and dy (inwards when negative).
  // clang-format off
  void Inflate(int dx, int dy) { Left -= dx; Top -= dy; Right += dx; Bottom += dy; }
  TRect Inflated(int dx, int dy) const { TRect r = *this; r.Inflate(dx, dy); return r; }
  void Offset(int dx, int dy) { Left += dx; Top += dy; Right += dx; Bottom += dy; }
  TRect Offsetted(int dx, int dy) const { TRect r = *this; r.Offset(dx, dy); return r; }
  // clang-format on

  // The same area with Left <= Right and Top <= Bottom.
  TRect Normalized() const {
    return {std::min(Left, Right), std::min(Top, Bottom), std::max(Left, Right), std::max(Top, Bottom)};
  }
  // The common area; empty (all zero) when the two do not meet.
  TRect Intersected(const TRect& o) const {
    TRect r{std::max(Left, o.Left), std::max(Top, o.Top), std::min(Right, o.Right), std::min(Bottom, o.Bottom)};
    return r.IsEmpty() ? TRect{} : r;
  }
  // The smallest rectangle holding both; an empty rectangle adds nothing.
  TRect United(const TRect& o) const {
    if (IsEmpty()) return o;
    if (o.IsEmpty()) return *this;
    return {std::min(Left, o.Left), std::min(Top, o.Top), std::max(Right, o.Right), std::max(Bottom, o.Bottom)};
  }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TPoint Point(int x, int y) { return {x, y}; }
inline TRect Rect(int left, int top, int right, int bottom) { return {left, top, right, bottom}; }
inline TRect Bounds(int left, int top, int width, int height) { return {left, top, left + width, top + height}; }

// The platform's rectangle verbs, in place.
inline void InflateRect(TRect& r, int dx, int dy) { r.Inflate(dx, dy); }
inline void OffsetRect(TRect& r, int dx, int dy) { r.Offset(dx, dy); }
