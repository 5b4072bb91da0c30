#pragma once
// What a tool paints with during one gesture, handed to it by the main window: the drawing and
// the screen's canvas of the drawing area, the chosen colour and the button that paints, the
// width the tool draws with and the modes. A tool sets the pen and brush it draws with on the
// canvas it draws on, each time, from these values; no pen state is kept between gestures.
#include <array>
#include <functional>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "workspace/tools/Rainbow.h"

// The mode buttons, as they apply to the tool in hand (a mode the tool does not offer is off).
struct TPaintModes {
  bool Rainbow = false;
  bool MultiPen = false;
  bool Curve = false;
  bool Erasing = false;
};

struct TPaintContext {
  TBitmap& Drawing;
  TCanvas& Screen;
  // Where the multi-pen star turns: the drawing area's centre.
  TPoint Centre;
  // The chosen colour, and whether the right button paints (white after its first mark).
  TColor Color = clBlack;
  bool RightButton = false;
  // The width the tool draws with: the chosen width, or the eraser's own.
  int Width = 1;
  TPaintModes Modes;
  TRainbow& Rainbow;

  // The colour of the pressed button: the chosen colour for the left, white for the right.
  TColor ButtonColor() const { return RightButton ? clWhite : Color; }
  // The next rainbow colour: smooth steps for the right button, unrelated jumps for the left.
  TColor NextRainbowColor() { return Rainbow.Next(RightButton); }
  // The point and its seven turned copies on the multi-pen star; false on the centre's vertical.
  bool MultiPenPoints(TPoint P, std::array<TPoint, 8>& Points) const;

  // Runs Draw on the drawing's canvas and returns the area it touched.
  TRect DrawTracked(const std::function<void(TCanvas&)>& Draw);
  // Copies an area of the drawing onto the screen, 1:1.
  void ShowArea(const TRect& R);
  // Draws into the drawing and onto the screen with identical results on both: twice, or (with
  // rainbow colours, which differ at every call) once and copied.
  void DrawOnBoth(const std::function<void(TCanvas&)>& Draw);
};

// A solid pen of a colour and width, copying (not inverting) what it covers.
inline void UsePen(TCanvas& Canvas, TColor Color, int Width) { Canvas.Pen = TPen{.Color = Color, .Width = Width}; }
inline void UseBrush(TCanvas& Canvas, TColor Color, TBrushStyle Style = bsSolid) {
  Canvas.Brush = TBrush{.Color = Color, .Style = Style};
}
