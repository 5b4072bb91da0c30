// The slide menu manager's face: a bevelled button with its glyph and caption. With a caption the
// glyph sits half its width in from the left and the caption 10 pixels to its right; without one
// the glyph is centred.
#include "controls/sliding/SlideMenuMan.h"

#include "platform/graphics/Canvas.h"

void TSlideMenuMan::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Color = Color();
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(ClientRect());
  TRect bevel = ClientRect();
  Frame3D(canvas, bevel, HighlightColor(), ShadowColor(), BevelWidth());
  canvas.Font = Font();
  const std::string& caption = Caption();
  int x = (Width() - canvas.TextWidth(caption)) / 2;
  const int y = (Font().Height + Height()) / 2;
  if (FGlyph.Width() > 0) {
    const int top = (Height() - FGlyph.Height()) / 2;
    const int left = caption.empty() ? (Width() - FGlyph.Width()) / 2 : FGlyph.Width() / 2;
    canvas.Draw(left, top, FGlyph);
    x = FGlyph.Width() * 3 / 2 + 10;
  }
  if (!caption.empty()) canvas.TextOut(x, y, caption);
}
