// Pens and brushes of the three canvases every stroke is drawn on (the drawing, its undo copy
// and the screen), and the tool cursors of the drawing area.
#include <iterator>
#include <string_view>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "resources/CursorArt.h"
#include "resources/Resources.h"
#include "workspace/FTikoDaub.h"
#include "workspace/ToolCursors.h"

namespace {

// The cursor art resources in the order of their numbers in the screen's cursor table.
constexpr std::string_view ToolCursorNames[] = {
    "PEN2",    "PEN5",    "PEN10",   "PEN15",   "PEN20",   "PEN25", "PEN40",    "PEN60", "FILLER", "GUM",  "SPRUZ10",
    "SPRUZ15", "SPRUZ20", "SPRUZ25", "SPRUZ40", "SPRUZ60", "LINE",  "RECT", "RECTFILL", "CIRC", "CIRCFILL",
};
static_assert(std::size(ToolCursorNames) == LastToolCursor - FirstToolCursor + 1);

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

void TFormTikoDaub::LoadToolCursors() {
  int number = FirstToolCursor;
  for (std::string_view name : ToolCursorNames) {
    // A cursor that is missing or malformed leaves its number with the default cursor.
    if (const TResource* resource = FindResource(name)) {
      try {
        Screen->SetCursors(number, Screen->CreateCursor(CursorImageOf(ParseCursorArt(resource->Data))));
      } catch (const ECursorArtError&) {
      }
    }
    ++number;
  }
}

void TFormTikoDaub::InitCanvas(TCanvas& Canvas) {
  Canvas.Pen.Color = clBlack;
  Canvas.Pen.Width = 6;
  Canvas.Brush.Style = bsSolid;
  Canvas.Brush.Color = clBlack;
}

std::array<TCanvas*, 3> TFormTikoDaub::Canvases() {
  return {&DrawBitmap->Canvas(), &UndoBitmap->Canvas(), &PaintBox->Canvas()};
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
