#pragma once
// The two sources of rainbow colours: a left-button gesture jumps to an unrelated colour at every
// call; a right-button gesture walks smoothly towards a target and picks a new one on arrival.
// The walk goes on from one right-button gesture to the next.
#include "platform/graphics/Color.h"

class TRainbow {
 public:
  // A colour with components below 255; blue is drawn first, then green, then red.
  static TColor RandomColor();
  // The next colour: the walk's next step when Walking, else a random colour.
  TColor Next(bool Walking);
  // Starts the walk from a random colour towards a random target.
  void Restart();

  TColor Color = clBlack;
  TColor Target = clBlack;
};
