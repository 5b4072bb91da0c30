// The tool, width and mode buttons. The tool, the width and the modes are the Down states of the
// buttons; a click sets up the pens, brushes and cursor that the gestures then use.
#include <algorithm>
#include <iterator>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

// The eraser paints white with a pen of its own width, whatever width is chosen.
constexpr int kGumWidth = 90;

struct TWidthCursors {
  int Tag;
  TCursor Pen;
  TCursor Spray;
};

// The two smallest sprays show the pen's cross-hairs: there is no cloud small enough.
constexpr TWidthCursors kWidthCursors[] = {
    {2, tcPen2, tcPen2},      {5, tcPen5, tcPen5},      {10, tcPen10, tcSpruz10}, {15, tcPen15, tcSpruz15},
    {20, tcPen20, tcSpruz20}, {25, tcPen25, tcSpruz25}, {40, tcPen40, tcSpruz40}, {60, tcPen60, tcSpruz60},
};

}  // namespace

void TFormTikoDaub::BtnPenClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(ToolCursor(ToolOf(Sender)));
  UpdateToggles();
}

void TFormTikoDaub::BtnGumClick(TObject*) {
  SetPens(psSolid, clWhite, kGumWidth);
  PaintBox->SetCursor(ToolCursor(ToolOf(BtnGum)));
  UpdateToggles();
}

void TFormTikoDaub::BtnFillClick(TObject*) {
  SetBrushes(bsSolid, CurrentColor);
  PaintBox->SetCursor(ToolCursor(ToolOf(BtnFill)));
  UpdateToggles();
}

void TFormTikoDaub::BtnLineClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(ToolCursor(ToolOf(Sender)));
  UpdateToggles();
}

void TFormTikoDaub::BtnRectFillClick(TObject* Sender) {
  SetPens(psSolid, CurrentColor, PenWidth);
  SetBrushes(bsSolid, CurrentColor);
  PaintBox->SetCursor(ToolCursor(ToolOf(Sender)));
  UpdateToggles();
}

void TFormTikoDaub::UpdateToggles() {
  const TTool& tool = CurrentTool();
  // A hidden Rainbow stays down: the eraser never asks for rainbow colours.
  BtnRainbow->SetVisible(tool.Rainbow);
  BtnMultiPen->SetVisible(tool.MultiPen);
  if (!BtnMultiPen->Visible()) BtnMultiPen->SetDown(false);
  BtnBezier->SetVisible(tool.Curve && !BtnMultiPen->Down() && !BtnRainbow->Down());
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
  const TTool& tool = CurrentTool();
  if (!tool.TakesWidth) return;
  SetPens(psSolid, CurrentColor, PenWidth);
  PaintBox->SetCursor(ToolCursor(tool));
}

void TFormTikoDaub::BtnRainbowClick(TObject*) {
  if (!BtnGum->Down()) SetPens(psSolid, CurrentColor, PenWidth);
  SetBrushes(bsSolid, CurrentColor);
  UpdateToggles();
}

void TFormTikoDaub::BtnMultiPenClick(TObject*) { UpdateToggles(); }
