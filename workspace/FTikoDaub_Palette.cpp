// The colour palette: 125 swatches in 5 columns of 25, the selected one framed in white; a click
// makes the clicked cell's colour the colour of every tool but the eraser, from its next gesture.
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"
#include "workspace/PaintRules.h"

namespace {

constexpr int kCell = 20;    // a cell's square
constexpr int kSwatch = 18;  // its swatch, 1 pixel in from the square's top-left corner

}  // namespace

void TFormTikoDaub::PaintBoxColorsPaint(TObject*) {
  TCanvas& canvas = FPaintBoxColors->Canvas();
  // The white square behind the selected swatch shows as a frame around it.
  canvas.Brush.Style = bsSolid;
  canvas.Pen.Color = clWhite;
  canvas.Brush.Color = clWhite;
  canvas.Rectangle(PaletteCell.X - 1, PaletteCell.Y - 1, PaletteCell.X + kCell + 1, PaletteCell.Y + kCell + 1);
  canvas.Pen.Color = clBlack;
  for (int column = 0; column < PaletteColumns; ++column)
    for (int row = 0; row < PaletteRows; ++row) {
      const int x = column * kCell + 1, y = row * kCell + 1;
      canvas.Brush.Color = PaletteColor(column, row);
      canvas.Rectangle(x, y, x + kSwatch, y + kSwatch);
    }
}

void TFormTikoDaub::PaintBoxColorsMouseDown(TObject*, TMouseButton, TShiftState, int X, int Y) {
  PaletteCell = {X / kCell * kCell, Y / kCell * kCell};
  // The colour the swatch is painted with (the same as its pixels on a true-colour screen, and
  // independent of whether the palette has been painted yet).
  CurrentColor = PaletteColor(PaletteCell.X / kCell, PaletteCell.Y / kCell);
  // The note rises from the palette's last cell to its first, in reading order.
  const int place = PaletteCell.Y / kCell * PaletteColumns + PaletteCell.X / kCell;
  PlayCue(TCue::Note, *FPaintBoxColors, 1 - static_cast<float>(place) / (PaletteColumns * PaletteRows - 1));
  FPaintBoxColors->Invalidate();
}
