#pragma once
// The arithmetic of the painting tools, free of any window: the eight-fold star of a point turned
// about the drawing area's centre, where a curve stroke turns, one step of the smooth rainbow
// towards its target, the colours of the palette, and the corners of a shape's rectangle.
#include <array>

#include "platform/graphics/Color.h"
#include "platform/graphics/Geometry.h"

// The point and its seven copies turned by 45, 90, ... 315 degrees about centre, at the same
// distance. Angles are whole degrees, counted counter-clockwise with y pointing up. False (and
// star untouched) for a point on the vertical line through the centre, whose angle is unknown.
bool MultiPenStar(TPoint point, TPoint centre, std::array<TPoint, 8>& star);

// Whether a stroke through Q, M and P changes direction at M: the inverse slopes (x change per
// y change) of the legs Q-M and M-P differ by more than 0.5, or lean to opposite sides. A
// horizontal leg counts as 0.
bool CurveTurns(TPoint Q, TPoint M, TPoint P);

// One step of the smooth rainbow: each component of colour 3 closer to the target's, wrapping
// on 8 bits.
TColor RainbowStep(TColor colour, TColor target);
// Sum of the three components' distances: the smooth rainbow has arrived below 10.
int ColourDistance(TColor a, TColor b);

// The palette: 5 columns of 25 cells. Blue is the column's level (0, 64, 128, 192, 255); each
// block of five rows has one green level, and red runs up through even blocks and down through
// odd ones, so that neighbouring rows differ in one component only.
inline constexpr int PaletteColumns = 5;
inline constexpr int PaletteRows = 25;
TColor PaletteColor(int column, int row);

// A shape's rectangle with its corners in order: left <= right, top <= bottom.
void NormalizeRect(TRect& R);
