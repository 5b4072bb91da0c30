#pragma once
// The three colours a sliding control derives from its face colour: the light and dark bevel
// colours and the colour of disabled text. A fixed table for the sixteen plain colours and the
// button face; every other value (another system colour, any mix) gets black, white and gray.
#include "platform/graphics/Color.h"

struct TBevelColors {
  TColor Highlight;
  TColor Shadow;
  TColor Disabled;
  friend bool operator==(const TBevelColors&, const TBevelColors&) = default;
};

TBevelColors BevelColorsFor(TColor face);
