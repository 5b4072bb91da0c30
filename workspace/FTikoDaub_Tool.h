#pragma once
// The tool entries of the main window, one per tool of the tool bar: which button chooses it,
// the cursor it shows, and the steps of its gesture that the three mouse handlers of the drawing
// area run. Adding a tool is adding an entry (FTikoDaub_ToolTable.cpp) and its steps.
#include "workspace/FTikoDaub.h"
#include "workspace/ToolCursors.h"

// What a gesture of the tool is: a stroke drawn as the mouse moves, a shape dragged out with a
// rubber band, or a click that acts at the release.
enum TGestureKind { gkStroke, gkShape, gkClick };

struct TFormTikoDaub::TTool {
  TSpeedButton* TFormTikoDaub::*Button = nullptr;
  TGestureKind Kind = gkClick;
  // The cursor: the width's cursor held in the field named, else the fixed one.
  TCursor TFormTikoDaub::*WidthCursor = nullptr;
  TCursor Cursor = tcPen2;
  // Mouse-down: the first mark of a stroke, or the start of the rubber band.
  void (TFormTikoDaub::*Press)(int X, int Y) = nullptr;
  // Mouse-move during a stroke: the next piece of it.
  void (TFormTikoDaub::*Move)(int X, int Y) = nullptr;
  // Mouse-up, before the rubber band ends: what a stroke does last.
  void (TFormTikoDaub::*Finish)() = nullptr;
  // The rubber band's figure on the screen, for shapes.
  void (*Band)(TCanvas& Canvas, const TRect& R) = nullptr;
  // Mouse-up, after the rubber band has ended: the shape committed, or the fill.
  void (TFormTikoDaub::*Release)(int X, int Y) = nullptr;
  // The shape a release commits (lines commit along their own path), and whether it is filled.
  TShapeOperation Shape = nullptr;
  bool Filled = false;
  // Whether the tool draws with the chosen width (the eraser has its own, the fill none).
  bool TakesWidth = false;
  // The toggles the tool offers: rainbow colours, eight-fold multi-pen, curves.
  bool Rainbow = false;
  bool MultiPen = false;
  bool Curve = false;
  // Whether a right-button gesture's white is replaced by the current colour at its end (the
  // eraser keeps its white).
  bool RestoresColours = false;
};
