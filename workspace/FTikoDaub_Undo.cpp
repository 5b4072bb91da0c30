// One step of undo, and clearing the drawing. The undo copy is taken at every press on the
// drawing area; undo exchanges it with the drawing, so a second undo brings the gesture back.
#include "platform/graphics/Bitmap.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"

void TFormTikoDaub::SwapUndo() {
  // An exchange of storage: no pixel is copied, and each bitmap keeps its canvas settings.
  FDrawBitmap->Exchange(*FUndoBitmap);
  const TRect whole = FDrawBitmap->BoundsRect();
  FPaintBox->Canvas().CopyRect(whole, FDrawBitmap->Canvas(), whole);
}

void TFormTikoDaub::BtnUndoClick(TObject*) {
  PlayCue(TCue::Swish, *FBtnUndo);
  SwapUndo();
  DrawingChanged();
}

void TFormTikoDaub::ClearDrawing() {
  TCanvas& canvas = FDrawBitmap->Canvas();
  // A bitmap grown from nothing is filled with its brush colour.
  canvas.Brush.Color = clWhite;
  FDrawBitmap->SetSize(0, 0);
  FDrawBitmap->SetSize(FPaintBox->Width(), FPaintBox->Height());
  FPaintBox->Invalidate();
  FGesture.LastPoint = {-1, -1};
}

void TFormTikoDaub::BtnClearClick(TObject*) {
  FStore->KeepReplacedDrawing(*FDrawBitmap);
  PlayCue(TCue::Crumple, *FBtnClear);
  ClearDrawing();
  DrawingChanged();
}
