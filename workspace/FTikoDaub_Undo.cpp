// One step of undo, and clearing the drawing. The undo copy is taken at every press on the
// drawing area; undo exchanges it with the drawing, so a second undo brings the gesture back.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "workspace/FTikoDaub.h"

void TFormTikoDaub::SwapUndo() {
  // An exchange of storage: no pixel is copied, and each bitmap keeps its canvas settings.
  DrawBitmap->Exchange(*UndoBitmap);
  const TRect whole = DrawBitmap->BoundsRect();
  PaintBox->Canvas().CopyRect(whole, DrawBitmap->Canvas(), whole);
}

void TFormTikoDaub::BtnUndoClick(TObject*) {
  SwapUndo();
  DrawingChanged();
}

void TFormTikoDaub::ClearDrawing() {
  TCanvas& canvas = TargetBitmap->Canvas();
  // A bitmap grown from nothing is filled with its brush colour.
  canvas.Brush.Color = clWhite;
  TargetBitmap->SetSize(0, 0);
  TargetBitmap->SetSize(PaintBox->Width(), PaintBox->Height());
  PaintBox->Invalidate();
  LastPoint = {-1, -1};
  canvas.Brush.Color = CurrentColor;
}

void TFormTikoDaub::BtnClearClick(TObject*) {
  ClearDrawing();
  DrawingChanged();
}
