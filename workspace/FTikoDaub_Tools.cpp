// The tool, width and mode buttons. The tool, the width and the modes are the Down states of the
// buttons; a click sets up the pens, brushes and cursor that the gestures then use.
#include <algorithm>
#include <iterator>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"

namespace {

// Cursor numbers of the tools that do not follow the width.
constexpr TCursor kCursorFill = 18;
constexpr TCursor kCursorGum = 19;
constexpr TCursor kCursorLine = 26;
constexpr TCursor kCursorRect = 27;
constexpr TCursor kCursorRectFill = 28;
constexpr TCursor kCursorCirc = 29;
constexpr TCursor kCursorCircFill = 30;

// The eraser paints white with a pen of its own width, whatever width is chosen.
constexpr int kGumWidth = 90;

struct TWidthCursors {
  int Tag;
  TCursor Pen;
  TCursor Spray;
};

// The two smallest sprays show the pen's cross-hairs: there is no cloud small enough.
constexpr TWidthCursors kWidthCursors[] = {
    {2, 10, 10},  {5, 11, 11},  {10, 12, 20}, {15, 13, 21},
    {20, 14, 22}, {25, 15, 23}, {40, 16, 24}, {60, 17, 25},
};

}  // namespace

void TFormTikoDaub::BtnPenClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(Sender == BtnSpruz ? SprayCursor : PenCursor);
  UpdateToggles();
}

void TFormTikoDaub::BtnGumClick(TObject*) {
  SetPens(psSolid, clWhite, kGumWidth);
  PaintBox->SetCursor(kCursorGum);
  UpdateToggles();
}

void TFormTikoDaub::BtnFillClick(TObject*) {
  SetBrushes(bsSolid, CurrentColor);
  PaintBox->SetCursor(kCursorFill);
  UpdateToggles();
}

void TFormTikoDaub::BtnLineClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(Sender == BtnLine ? kCursorLine : Sender == BtnRect ? kCursorRect : kCursorCirc);
  UpdateToggles();
}

void TFormTikoDaub::BtnRectFillClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  SetBrushes(bsSolid, CurrentColor);
  PaintBox->SetCursor(Sender == BtnRectFill ? kCursorRectFill : kCursorCircFill);
  UpdateToggles();
}

void TFormTikoDaub::UpdateToggles() {
  // A hidden Rainbow stays down: the eraser never asks for rainbow colours.
  BtnRainbow->SetVisible(!BtnGum->Down());
  BtnMultiPen->SetVisible(!BtnGum->Down() && !BtnFill->Down());
  if (!BtnMultiPen->Visible()) BtnMultiPen->SetDown(false);
  BtnBezier->SetVisible(BtnPen->Down() && !BtnMultiPen->Down() && !BtnRainbow->Down());
  if (!BtnBezier->Visible()) BtnBezier->SetDown(false);
}

void TFormTikoDaub::BtnWidth5Click(TObject* Sender) {
  const int tag = static_cast<TSpeedButton*>(Sender)->Tag;
  PenWidth = tag * 3;
  const auto* cursors = std::find_if(std::begin(kWidthCursors), std::end(kWidthCursors),
                                     [tag](const TWidthCursors& w) { return w.Tag == tag; });
  if (cursors != std::end(kWidthCursors)) {
    PenCursor = cursors->Pen;
    SprayCursor = cursors->Spray;
  }
  // The eraser keeps its own pen and cursor; the fill has no pen to set.
  if (BtnGum->Down() || BtnFill->Down()) return;
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(WidthToolCursor());
}

TCursor TFormTikoDaub::WidthToolCursor() const {
  if (BtnLine->Down()) return kCursorLine;
  if (BtnRect->Down()) return kCursorRect;
  if (BtnRectFill->Down()) return kCursorRectFill;
  if (BtnCirc->Down()) return kCursorCirc;
  if (BtnCircFill->Down()) return kCursorCircFill;
  if (BtnSpruz->Down()) return SprayCursor;
  return PenCursor;
}

void TFormTikoDaub::BtnRainbowClick(TObject*) {
  if (!BtnGum->Down()) SetPens(psSolid, CurrentColor, PenWidth);
  SetBrushes(bsSolid, CurrentColor);
  UpdateToggles();
}

void TFormTikoDaub::BtnMultiPenClick(TObject*) { UpdateToggles(); }
