// The tool cursors of the drawing area, made from the cursor arts the tool table names.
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
static void LoadCursor(TCursor Cursor, std::string_view Art) {
  const TResource* resource = FindResource(Art);
  if (!resource) return;
  try {
    Screen->SetCursors(Cursor, Screen->CreateCursor(CursorImageOf(ParseCursorArt(resource->Data))));
  } catch (const ECursorArtError&) {
  }
}

void TFormTikoDaub::LoadToolCursors() {
  // Tools share some cursors (the pen's thinnest cross-hairs serve the spray too); each is made once.
  for (const std::string_view art : ToolCursorArts()) LoadCursor(ToolCursorNumber(art), art);
}
