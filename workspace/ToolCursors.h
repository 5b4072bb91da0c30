#pragma once
// The numbers under which the tool cursors sit in the screen's cursor table. The pen's
// cross-hairs and rings follow the width; so do the spray's clouds, but for the two smallest
// widths, which show the pen's cross-hairs.
#include "platform/ui/Types.h"

enum TToolCursor : TCursor {
  tcPen2 = 10,
  tcPen5 = 11,
  tcPen10 = 12,
  tcPen15 = 13,
  tcPen20 = 14,
  tcPen25 = 15,
  tcPen40 = 16,
  tcPen60 = 17,
  tcFiller = 18,
  tcGum = 19,
  tcSpruz10 = 20,
  tcSpruz15 = 21,
  tcSpruz20 = 22,
  tcSpruz25 = 23,
  tcSpruz40 = 24,
  tcSpruz60 = 25,
  tcLine = 26,
  tcRect = 27,
  tcRectFill = 28,
  tcCirc = 29,
  tcCircFill = 30,
};

inline constexpr TCursor FirstToolCursor = tcPen2;
inline constexpr TCursor LastToolCursor = tcCircFill;
