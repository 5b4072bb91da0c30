#pragma once
// The tool entries of the main window, one per tool of the tool bar: its button and the button's
// picture, the click that chooses it and what that click sets up, the cursor it shows (with the
// width cursors), and the steps of its gesture that the three mouse handlers of the drawing area
// run, and the sound its gesture makes. Adding a tool is adding an entry (FTikoDaub_ToolTable.cpp) and its steps; see
// docs/adding-a-tool.md.
#include <array>
#include <string_view>

#include "platform/audio/SoundKinds.h"
#include "workspace/FTikoDaub.h"

// The numbers under which the tool cursors sit in the screen's cursor table.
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

// A cursor of the drawing area and the cursor art resource it is made from.
struct TToolCursorArt {
  TCursor Cursor = tcPen2;
  std::string_view Art;
};

// The cursor a tool shows at one width: the width button's tag and the cursor.
struct TWidthCursor {
  int Tag = 0;
  TToolCursorArt Cursor;
};
// One per width button, in the width column's order.
using TWidthCursors = std::array<TWidthCursor, 8>;

// What a gesture of the tool is: a stroke drawn as the mouse moves, a shape dragged out with a
// rubber band, or a click that acts at the release.
enum TGestureKind { gkStroke, gkShape, gkClick };

// The pen a tool's click sets on the three canvases: none (the fill), the chosen width in the
// current colour, or the eraser's own wide white pen.
enum TToolPen { tpNone, tpChosenWidth, tpEraser };

struct TFormTikoDaub::TTool {
  // The button, its component name and its picture resource.
  TSpeedButton* TFormTikoDaub::*Button = nullptr;
  std::string_view Name;
  std::string_view Glyph;
  // The handler the button's click runs; each routes through SetUpTool.
  void (TFormTikoDaub::*Click)(TObject* Sender) = nullptr;
  TGestureKind Kind = gkClick;
  // The cursor: the chosen width's cursor from WidthCursors when there are such, else Cursor
  // (for width tools, the one shown should the chosen width have none).
  const TWidthCursors* WidthCursors = nullptr;
  TToolCursorArt Cursor;
  // What the click sets up: the pen, and whether the brushes take the current colour.
  TToolPen Pen = tpNone;
  bool Brush = false;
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
  // The toggles the tool offers: rainbow colours, eight-fold multi-pen, curves.
  bool Rainbow = false;
  bool MultiPen = false;
  bool Curve = false;
  // Whether a right-button gesture's white is replaced by the current colour at its end (the
  // eraser keeps its white).
  bool RestoresColours = false;
  // What the gesture sounds like; the pointer's place and speed (or the shape's size) shape it.
  TToolSound Sound = TToolSound::None;
};
