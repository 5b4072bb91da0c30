// The mouse on the drawing area: every press takes the undo snapshot and starts a gesture of the
// current tool, moves continue it, the release ends it. What each step does for each tool is in
// the tool's entry (FTikoDaub_ToolTable.cpp). Strokes go into the drawing and, with the same
// operation, onto the screen; what cannot be repeated identically on the screen is drawn into
// the drawing and then copied to the screen.
#include <algorithm>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

void TFormTikoDaub::SaveUndo() { FUndoBitmap->Assign(*FDrawBitmap); }

void TFormTikoDaub::PaintBoxMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!BeginGesture(Button, Shift, X, Y)) return;
  const TTool& tool = CurrentTool();
  DrawingChanging();
  SaveUndo();
  StartGestureSound(tool, X);
  // The first mark: the dot of the pen and eraser, the first burst of the spray, or the band.
  if (tool.Press) (this->*tool.Press)(X, Y);
  if (tool.Kind == gkStroke) FGesture.Stroking = true;
  // The right button paints white from here on; the dot and the first burst kept their colour.
  if (FGesture.RightButton) SetColors(clWhite);
}

void TFormTikoDaub::PaintBoxMouseMove(TObject*, TShiftState, int X, int Y) {
  if (FGesture.Button) {
    MoveGestureSound(X, Y);
    FGesture.Point = {X, Y};
  }
  if (FGesture.Stroking) {
    DrawingChanging();
    (this->*CurrentTool().Move)(X, Y);
    FGesture.LastPoint = {X, Y};
  } else if (FGesture.Shaping) {
    MoveRubberBand(X, Y);
  }
}

void TFormTikoDaub::PaintBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  // Only the release of the button that started the gesture ends it.
  if (FGesture.Button != Button) return;
  FGesture.Button.reset();
  EndGestureSound(X);
  const TTool& tool = CurrentTool();
  if (tool.Finish) (this->*tool.Finish)();
  if (FGesture.Shaping) EndRubberBand();
  FGesture.Stroking = false;
  FGesture.Shaping = false;
  if (tool.Release) (this->*tool.Release)(X, Y);
  if (FGesture.RightButton && tool.RestoresColours) SetColors(CurrentColor);
  FGesture.LastPoint = {-1, -1};
  DrawingChanged();
}

bool TFormTikoDaub::BeginGesture(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (FGesture.Button) {
    // A gesture belongs to the button that started it: another button pressed meanwhile (both
    // buttons at once on a touchpad) neither starts a second gesture nor disturbs this one.
    const bool held = Button != *FGesture.Button && (Shift & ShiftOfButton(*FGesture.Button));
    if (held) return false;
    // The starting button pressed again, or no longer held: the window system lost its release.
    // That gesture ends where it was last seen before this one starts.
    PaintBoxMouseUp(FPaintBox, *FGesture.Button, Shift, FGesture.Point.X, FGesture.Point.Y);
  }
  // Each press starts from a fresh gesture.
  FGesture = TGesture{};
  FGesture.Button = Button;
  FGesture.Point = {X, Y};
  FGesture.LastPoint = {X, Y};
  FGesture.RightButton = Button == mbRight;
  return true;
}

// ---- the strokes' steps ----

void TFormTikoDaub::DrawStartingDot(int X, int Y) {
  const TColor color = Erasing() ? clWhite : RainbowOn() ? NextRainbowColor() : CurrentColor;
  SetBrushes(bsSolid, color);
  SetPens(psClear, clNone, -1);
  const int r = std::max(ToolPenWidth(CurrentTool()) / 2, 1);
  // Multi-pen strokes and curves start with their first segment instead.
  const bool curve = CurrentTool().Curve && CurveOn();
  if (!curve && !MultiPenOn()) {
    FDrawBitmap->Canvas().Ellipse(X - r, Y - r, X + r, Y + r);
    FPaintBox->Canvas().Ellipse(X - r, Y - r, X + r, Y + r);
  }
  SetPens(psSolid, clNone, -1);
}

void TFormTikoDaub::PenStrokeTo(int X, int Y) {
  if (RainbowOn()) SetPens(psSolid, NextRainbowColor(), -1);
  // A curve is previewed on the screen only and drawn into the drawing at the release.
  if (CurveOn())
    AddCurvePoint();
  else
    StrokeSegment(FDrawBitmap->Canvas(), X, Y);
  StrokeSegment(FPaintBox->Canvas(), X, Y);
}

void TFormTikoDaub::EraserStrokeTo(int X, int Y) {
  StrokeSegment(FDrawBitmap->Canvas(), X, Y);
  StrokeSegment(FPaintBox->Canvas(), X, Y);
}

void TFormTikoDaub::FinishPenStroke() {
  if (CurveOn()) FinishCurve();
}

// ---- the fill ----

void TFormTikoDaub::FloodFillAt(int X, int Y) {
  // The right button keeps the white of its press, so it always fills white.
  if (RainbowOn() && !FGesture.RightButton) SetColors(NextRainbowColor());
  TCanvas& drawing = FDrawBitmap->Canvas();
  const TColor surface = drawing.Pixels(X, Y);
  // The area may reach the screen only through rows the screen does not show (the drawing is
  // taller than the drawing area), so the screen takes the filled area from the drawing rather
  // than filling its own pixels.
  ShowArea(DrawTracked([&](TCanvas& canvas) { canvas.FloodFill(X, Y, surface, fsSurface); }));
  SetColors(CurrentColor);
}

TRect TFormTikoDaub::DrawTracked(const std::function<void(TCanvas&)>& Draw) {
  TCanvas& drawing = FDrawBitmap->Canvas();
  drawing.TakeChanged();  // what earlier operations touched is not this one's
  Draw(drawing);
  return drawing.TakeChanged();
}

void TFormTikoDaub::ShowArea(const TRect& R) {
  if (!R.IsEmpty()) FPaintBox->Canvas().CopyRect(R, FDrawBitmap->Canvas(), R);
}
