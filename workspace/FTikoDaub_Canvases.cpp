// Pens and brushes of the three canvases every stroke is drawn on (the drawing, its undo copy
// and the screen), and the tool cursors of the drawing area.
#include <set>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "resources/CursorArt.h"
#include "resources/Resources.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

TCursorImage CursorImageOf(const TCursorArt& art) {
  TCursorImage image;
  for (std::size_t i = 0; i < art.Pixels.size(); ++i) {
    switch (art.Pixels[i]) {
      case cpBlack: image.Pixels[i] = TCursorImage::Black; break;
      case cpWhite: image.Pixels[i] = TCursorImage::White; break;
      default: image.Pixels[i] = TCursorImage::Transparent; break;
    }
  }
  image.HotX = art.HotX;
  image.HotY = art.HotY;
  return image;
}

}  // namespace

// Puts a cursor's art into the screen's cursor table under its number. A cursor that is missing
// or malformed leaves its number with the default cursor.
static void LoadCursor(const TToolCursorArt& Cursor) {
  const TResource* resource = FindResource(Cursor.Art);
  if (!resource) return;
  try {
    Screen->SetCursors(Cursor.Cursor, Screen->CreateCursor(CursorImageOf(ParseCursorArt(resource->Data))));
  } catch (const ECursorArtError&) {
  }
}

void TFormTikoDaub::LoadToolCursors() {
  // Tools share some cursors (the pen's thinnest cross-hairs serve the spray too); each is made once.
  std::set<TCursor> loaded;
  auto load = [&](const TToolCursorArt& cursor) {
    if (loaded.insert(cursor.Cursor).second) LoadCursor(cursor);
  };
  for (const TTool& tool : Tools()) {
    if (!tool.WidthCursors)
      load(tool.Cursor);
    else
      for (const TWidthCursor& width : *tool.WidthCursors) load(width.Cursor);
  }
}

void TFormTikoDaub::InitCanvas(TCanvas& Canvas) {
  Canvas.Pen.Color = clBlack;
  Canvas.Pen.Width = kDefaultPenWidth;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clBlack;
}

std::array<TCanvas*, 3> TFormTikoDaub::Canvases() {
  return {&FDrawBitmap->Canvas(), &FUndoBitmap->Canvas(), &FPaintBox->Canvas()};
}

void TFormTikoDaub::SetPens(TPenStyle Style, TColor Color, int Width) {
  for (TCanvas* canvas : Canvases()) {
    canvas->Pen.Style = Style;
    if (Color != clNone) canvas->Pen.Color = Color;
    if (Width > 0) canvas->Pen.Width = Width;
  }
}

void TFormTikoDaub::SetBrushes(TBrushStyle Style, TColor Color) {
  for (TCanvas* canvas : Canvases()) {
    canvas->Brush.Color = Color;
    canvas->Brush.Style = Style;
  }
}

void TFormTikoDaub::SetColors(TColor Color) {
  for (TCanvas* canvas : Canvases()) {
    canvas->Pen.Color = Color;
    canvas->Brush.Color = Color;
  }
}
