// The mouse on the drawing area: every press takes the undo snapshot and starts a gesture of the
// tool whose button is down, moves continue it, the release ends it. What each step does is the
// tool object's (workspace/tools/); the window hands it what it paints with and keeps the
// gesture's button and points.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "workspace/FTikoDaub_Tool.h"

void TFormTikoDaub::SaveUndo() { FUndoBitmap->Assign(*FDrawBitmap); }

void TFormTikoDaub::PaintBoxMouseDown(TObject*, TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (!BeginGesture(Button, Shift, X, Y)) return;
  TToolSlot& tool = CurrentTool();
  DrawingChanging();
  SaveUndo();
  StartGestureSound(tool, X);
  TPaintContext paint = PaintContext(tool);
  tool.Tool->Press(paint, {X, Y});
}

void TFormTikoDaub::PaintBoxMouseMove(TObject*, TShiftState, int X, int Y) {
  if (!FGesture.Button) return;
  MoveGestureSound(X, Y);
  FGesture.Point = {X, Y};
  TToolSlot& tool = CurrentTool();
  TPaintContext paint = PaintContext(tool);
  const bool strokes = tool.Tool->Kind() == TPaintTool::TKind::Stroke;
  if (strokes) DrawingChanging();
  tool.Tool->Move(paint, FGesture.LastPoint, {X, Y});
  // A stroke goes on from where it reached; a shape stays anchored at its press.
  if (strokes) FGesture.LastPoint = {X, Y};
}

void TFormTikoDaub::PaintBoxMouseUp(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  // Only the release of the button that started the gesture ends it.
  if (FGesture.Button != Button) return;
  FGesture.Button.reset();
  EndGestureSound(X);
  TToolSlot& tool = CurrentTool();
  TPaintContext paint = PaintContext(tool);
  tool.Tool->Release(paint, FGesture.LastPoint, {X, Y});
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
