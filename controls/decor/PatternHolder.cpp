#include "controls/decor/PatternHolder.h"

#include <algorithm>

#include "controls/decor/PatternTiles.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

namespace {

// The form whose top-left corner anchors the pattern for a control: the form owning it, or,
// for a control owned by something else, the form it is placed on.
const TForm* AnchorForm(const TControl* control) {
  for (const TComponent* c = control->Owner(); c; c = c->Owner())
    if (auto form = dynamic_cast<const TForm*>(c)) return form;
  return control->ParentForm();
}

}  // namespace

TPatternHolder::TPatternHolder(TComponent* AOwner) : TComponent(AOwner) {
  LoadPatternResource(FPattern);
  RecolourTile();
  BuildScreenPattern(true);
}

void TPatternHolder::SetEnabled(bool Value) {
  FEnabled = Value;
  if (!Value) FPatternOff = true;
}

void TPatternHolder::SetPattern(const TBitmap& Value) {
  FPattern.Assign(Value);
  RecolourTile();
  BuildScreenPattern(true);
}

void TPatternHolder::SetColor(TColor Value) {
  if (Value == FColor && !(ComponentState() & csLoading)) return;
  FColor = Value;
  RecolourTile();
  BuildScreenPattern(true);
}

void TPatternHolder::SetSubstColor(TColor Value) {
  if (Value == FSubstColor && !(ComponentState() & csLoading)) return;
  FSubstColor = Value;
  RecolourTile();
  BuildScreenPattern(true);
}

void TPatternHolder::RecolourTile() {
  if (!FEnabled) return;
  FWorkTile.Assign(FPattern);
  if (FColor == clNone || FSubstColor == clNone) return;
  TCanvas& canvas = FWorkTile.Canvas();
  for (int y = 0; y < FWorkTile.Height(); ++y)
    for (int x = 0; x < FWorkTile.Width(); ++x)
      if (canvas.Pixels(x, y) == FSubstColor) canvas.SetPixels(x, y, FColor);
}

void TPatternHolder::BuildScreenPattern(bool Force) {
  if (!FEnabled || FWorkTile.Empty()) return;
  const bool screenWide = !FPendingTile.Empty() || FScreenPattern.Width() == Screen->Width();
  if (screenWide && !Force) return;
  FPendingTile.Assign(FWorkTile);
}

const TBitmap& TPatternHolder::ScreenPattern() const {
  if (FPendingTile.Empty()) return FScreenPattern;
  const int screenWidth = Screen->Width(), screenHeight = Screen->Height();
  // A copy of the tile keeps its pixel format. It is grown to the screen without a pass over the
  // screen's memory, the tile put back in the top-left corner, and each pass below doubles the
  // area covered by copies of it until they cover every pixel.
  FScreenPattern.Assign(FPendingTile);
  FScreenPattern.SetSizeUnpainted(screenWidth, screenHeight);
  const int tileWidth = FPendingTile.Width(), tileHeight = FPendingTile.Height();
  for (int y = 0; y < std::min(tileHeight, screenHeight); ++y)
    std::copy_n(FPendingTile.ScanLine(y), std::min(tileWidth, screenWidth), FScreenPattern.ScanLine(y));
  TCanvas& canvas = FScreenPattern.Canvas();
  for (int w = tileWidth; w <= screenWidth; w *= 2)
    canvas.CopyRect(Rect(w, 0, 2 * w, tileHeight), canvas, Rect(0, 0, w, tileHeight));
  for (int h = tileHeight; h <= screenHeight; h *= 2)
    canvas.CopyRect(Rect(0, h, screenWidth, 2 * h), canvas, Rect(0, 0, screenWidth, h));
  FPendingTile.SetSize(0, 0);
  return FScreenPattern;
}

void TPatternHolder::DrawPattern(const TControl* Control, TCanvas& Canvas, const TRect& Rect) const {
  if (!FEnabled || FPatternOff || !Control) return;
  const TPoint corner = Control->ClientToScreen({0, 0});
  TPoint anchor = corner;
  if (const TForm* form = AnchorForm(Control)) anchor = form == Control ? corner : TPoint{form->Left(), form->Top()};
  const TRect source =
      Bounds(corner.X + Rect.Left - anchor.X, corner.Y + Rect.Top - anchor.Y, Rect.Width(), Rect.Height());
  Canvas.CopyRect(Rect, ScreenPattern().Canvas(), source);
}
