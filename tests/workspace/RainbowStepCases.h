#pragma once
// One step of the smooth rainbow as a table of cases: a colour, the target it walks towards and
// the colour after the step, each component three closer and wrapping on 8 bits. The painting
// rules' test checks the step on its own, the main window's rainbow test the sequence it walks.
#include <array>

#include "platform/graphics/Color.h"

struct TRainbowStepCase {
  TColor Colour, Target, Next;
};

inline constexpr std::array<TRainbowStepCase, 5> kRainbowStepCases = {{
    {RGB(253, 100, 100), RGB(254, 200, 0), RGB(0, 103, 97)},  // 253 + 3 wraps to 0
    {RGB(2, 100, 100), RGB(0, 200, 0), RGB(255, 103, 97)},    // 2 - 3 wraps to 255
    {RGB(254, 1, 50), RGB(0, 255, 50), RGB(251, 4, 50)},      // equal components stay
    {RGB(10, 20, 30), RGB(200, 10, 30), RGB(13, 17, 30)},
    {RGB(11, 20, 30), RGB(10, 21, 30), RGB(8, 23, 30)},  // a step may pass the target
}};
