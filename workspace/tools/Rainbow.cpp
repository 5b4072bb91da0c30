/*
 * Yields rainbow colours, at random or by moving Color towards Target.
 */
#include "workspace/tools/Rainbow.h"

#include "platform/system/Random.h"
#include "workspace/PaintRules.h"

TColor TRainbow::RandomColor() {
  const TColor blue = Random(255);
  const TColor green = Random(255);
  const TColor red = Random(255);
  return blue * 65536 + green * 256 + red;
}

TColor TRainbow::Next(bool Walking) {
  if (!Walking) return RandomColor();
  Color = RainbowStep(Color, Target);
  // Steps of 3 can hover around the target without meeting it: towards 11, a component goes 10,
  // 13, 10.
  if (ColourDistance(Target, Color) < 10) Target = RandomColor();
  return Color;
}

void TRainbow::Restart() {
  // The target first, as the walk has always been started.
  Target = RandomColor();
  Color = RandomColor();
}
