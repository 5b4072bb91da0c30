// The slide menu's picture: built once per change from the items, the image list, the pattern,
// the font and the colours; painted by block copies that reveal the list from behind the face.
#include <algorithm>
#include <set>

#include "controls/sliding/SlideMenu.h"

namespace {

constexpr int PictureLeft = 10;  // where pictures (and captions without pictures) start
constexpr int SpareLines = 2;    // background below the last row

}  // namespace

void TSlideMenu::AdjustWidth() {
  if (FCustom) return;
  const int textStart = 20 + (FImageList ? FImageList->Width() * 4 / 3 : 0);
  TCanvas measure;
  measure.Font = Font();
  int w = 50;
  const int shown = std::min(FItems.Count(), ButtonCount());
  for (int k = 0; k < shown; ++k) {
    const TSlideMenuItem& item = FItems.Item(k);
    if (!item.IsSeparator()) w = std::max(w, textStart + measure.TextWidth(item.Caption));
  }
  if (AutoSize) SetWidth(w);
  AlignNextMenu();
}

// Keeps a row of menus packed edge to edge; a chain that loops back stops where it began.
void TSlideMenu::AlignNextMenu() {
  std::set<const TSlideButtonBar*> seen{this};
  const TSlideButtonBar* bar = this;
  while (TSlideButtonBar* next = bar->MenuNext()) {
    if (!seen.insert(next).second) break;
    next->SetLeft(bar->Left() + bar->Width());
    if (!dynamic_cast<TSlideMenu*>(next)) break;
    bar = next;
  }
}

void TSlideMenu::BuildMenuImage() {
  FItems.BuildItems();
  AdjustWidth();
  ButtonHeight = FClosedHeight;
  const int h = ButtonHeight, n = ButtonCount(), w = Width();
  FBitmap.SetSize(std::max(w, 0), std::max(h * n + SpareLines, 0));
  TCanvas& canvas = FBitmap.Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = Color();
  canvas.FillRect(FBitmap.BoundsRect());
  if (FPatternHolder) FPatternHolder->DrawPattern(this, canvas, FBitmap.BoundsRect());

  TRect face{0, 0, w, h};
  Frame3D(canvas, face, FHighlightColor, FShadowColor, FBevelWidth);
  TRect list{0, h, w, h * n + SpareLines};
  Frame3D(canvas, list, FHighlightColor, FShadowColor, FBevelWidth);

  FTextLeft = PictureLeft + (FImageList ? FImageList->Width() * 4 / 3 : 0);
  canvas.Font = Font();
  canvas.Brush.Style = FTextTransparent ? bsClear : bsSolid;
  const int shown = std::min(FItems.Count(), n);
  for (int k = 0; k < shown; ++k) DrawItem(canvas, k, FItems.Item(k));
  FImageValid = true;
}

void TSlideMenu::DrawSeparator(TCanvas& canvas, int y0) {
  const int ym = y0 + ButtonHeight / 2;
  canvas.Pen.Width = 1;
  canvas.Pen.Color = FShadowColor;
  canvas.MoveTo(1, ym);
  canvas.LineTo(Width() - 1, ym);
  canvas.Pen.Color = FHighlightColor;
  canvas.MoveTo(1, ym + 1);
  canvas.LineTo(Width() - 1, ym + 1);
}

// A red frame round the picture, or a black dot left of it (only its outline on a clear brush).
void TSlideMenu::DrawCheckMark(TCanvas& canvas, int y0) {
  if (CheckRect && FImageList) {
    const TBrushStyle style = canvas.Brush.Style;
    canvas.Pen.Width = 2;
    canvas.Pen.Color = clRed;
    canvas.Brush.Style = bsClear;
    canvas.Rectangle(PictureLeft, y0 + 2, PictureLeft + FImageList->Width(), y0 + 2 + FImageList->Height());
    canvas.Brush.Style = style;
    return;
  }
  const int ym = y0 + ButtonHeight / 2;
  canvas.Pen.Width = 1;
  canvas.Pen.Color = clBlack;
  canvas.Brush.Color = clBlack;
  canvas.Ellipse(1, ym - 4, 9, ym + 4);
  canvas.Brush.Color = Color();
}

void TSlideMenu::DrawItem(TCanvas& canvas, int k, TSlideMenuItem& item) {
  const int h = ButtonHeight, y0 = k * h;
  if (item.IsSeparator()) {
    DrawSeparator(canvas, y0);
    return;
  }
  if (FImageList) {
    const int index = item.ImageIndex == -1 ? k : item.ImageIndex;
    FImageList->Draw(canvas, PictureLeft, y0 + (h - FImageList->Height()) / 2, index, true);
  }
  if (item.Checked) DrawCheckMark(canvas, y0);
  // The font's height is negative for a character height, which puts the text's top there.
  const int yt = (Font().Height + h) / 2;
  canvas.Font.Color = item.Enabled ? Font().Color : FDisabledColor;
  canvas.TextOut(FTextLeft, y0 + yt, item.Caption);
  canvas.Font.Color = Font().Color;
}

void TSlideMenu::PaintFrameless() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clBtnFace;
  canvas.FillRect(ClientRect());
  TRect r = ClientRect();
  Frame3D(canvas, r, clBtnHighlight, clBtnShadow, 1);
}

void TSlideMenu::Paint() {
  if (!FCustom && !FImageValid) BuildMenuImage();
  if (FBitmap.Height() <= 0) {
    PaintFrameless();
    return;
  }
  TCanvas& canvas = Canvas();
  const TCanvas& picture = FBitmap.Canvas();
  const int w = Width(), h = Height(), row = ButtonHeight, pw = FBitmap.Width(), ph = FBitmap.Height();
  if (Direction == slbToDown) {
    // While opening, the list's last rows show first, just under the face.
    if (h > row) canvas.CopyRect({0, row, w, h}, picture, {0, ph - (h - row), pw, ph});
    canvas.CopyRect({0, 0, w, std::min(row, h)}, picture, {0, 0, w, std::min(row, h)});
  } else {
    if (h > row) canvas.CopyRect({0, 0, w, h - row}, picture, {0, row, w, h});
    const int faceTop = std::max(h - row, 0);
    canvas.CopyRect({0, faceTop, w, h}, picture, {0, 0, w, h - faceTop});
  }
  if (FFrameShown) DrawFrame(canvas, HotPressed());
}
