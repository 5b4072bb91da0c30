// The tools of the tool bar, made from the tool table, and the width and mode buttons. The tool,
// the width and the modes are the Down states of their buttons; a tool's click shows its cursor
// and the mode toggles it offers. Each gesture is handed what it paints with (PaintContext).
#include <algorithm>

#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

// ---- the tools and their buttons ----

TSpeedButton* TFormTikoDaub::ToolButton(std::string_view Name) const { return ToolNamed(Name).Button; }

const TFormTikoDaub::TToolSlot& TFormTikoDaub::ToolNamed(std::string_view Name) const {
  const auto it =
      std::find_if(FTools.begin(), FTools.end(), [Name](const TToolSlot& t) { return t.Entry.Name == Name; });
  return it != FTools.end() ? *it : FTools.front();
}

const TFormTikoDaub::TToolSlot& TFormTikoDaub::CurrentTool() const {
  // Exactly one tool button is down; the pen stands in should none be.
  const auto down = std::find_if(FTools.begin(), FTools.end(), [](const TToolSlot& t) { return t.Button->Down(); });
  return down != FTools.end() ? *down : ToolNamed("BtnPen");
}

TFormTikoDaub::TToolSlot& TFormTikoDaub::CurrentTool() {
  return const_cast<TToolSlot&>(std::as_const(*this).CurrentTool());
}

const TFormTikoDaub::TToolSlot& TFormTikoDaub::ToolOf(const TObject* Button) const {
  const auto it = std::find_if(FTools.begin(), FTools.end(), [&](const TToolSlot& t) { return t.Button == Button; });
  return it != FTools.end() ? *it : CurrentTool();
}

TCursor TFormTikoDaub::ToolCursor(const TToolSlot& Tool) const {
  const TToolEntry& entry = Tool.Entry;
  if (entry.WidthCursors) {
    const auto& cursors = *entry.WidthCursors;
    const auto it =
        std::find_if(cursors.begin(), cursors.end(), [this](const TWidthCursor& w) { return w.Tag == FWidthTag; });
    if (it != cursors.end()) return ToolCursorNumber(it->Art);
  }
  return ToolCursorNumber(entry.Cursor);
}

TCursor TFormTikoDaub::ToolCursor(std::string_view Name) const { return ToolCursor(ToolNamed(Name)); }

int TFormTikoDaub::ToolPenWidth(const TToolSlot& Tool) const {
  return Tool.Entry.Pen == tpEraser ? kEraserWidth : PenWidth();
}

bool TFormTikoDaub::Erasing() const { return CurrentTool().Entry.Pen == tpEraser; }
bool TFormTikoDaub::RainbowOn() const { return FBtnRainbow->Down(); }
bool TFormTikoDaub::MultiPenOn() const { return FBtnMultiPen->Down(); }
bool TFormTikoDaub::CurveOn() const { return FBtnBezier->Down(); }

TPaintContext TFormTikoDaub::PaintContext(const TToolSlot& Tool) {
  const TToolEntry& entry = Tool.Entry;
  return TPaintContext{
      .Drawing = *FDrawBitmap,
      .Screen = FPaintBox->Canvas(),
      .Centre = {FPaintBox->Width() / 2, FPaintBox->Height() / 2},
      .Color = CurrentColor,
      .RightButton = FGesture.RightButton,
      .Width = ToolPenWidth(Tool),
      .Modes = {.Rainbow = entry.Rainbow && RainbowOn(),
                .MultiPen = entry.MultiPen && MultiPenOn(),
                .Curve = entry.Curve && CurveOn(),
                .Erasing = entry.Pen == tpEraser},
      .Rainbow = FRainbow,
  };
}

// ---- the buttons' clicks ----

void TFormTikoDaub::ToolButtonClick(TObject* Sender) { SetUpTool(ToolOf(Sender)); }

void TFormTikoDaub::SetUpTool(const TToolSlot& Tool) {
  FPaintBox->SetCursor(ToolCursor(Tool));
  UpdateToggles();
}

void TFormTikoDaub::UpdateToggles() {
  const TToolEntry& tool = CurrentTool().Entry;
  // A hidden Rainbow stays down: a tool that does not offer it ignores it.
  FBtnRainbow->SetVisible(tool.Rainbow);
  FBtnMultiPen->SetVisible(tool.MultiPen);
  if (!FBtnMultiPen->Visible()) FBtnMultiPen->SetDown(false);
  FBtnBezier->SetVisible(tool.Curve && !MultiPenOn() && !RainbowOn());
  if (!FBtnBezier->Visible()) FBtnBezier->SetDown(false);
}

void TFormTikoDaub::ChooseWidth(int Tag) { FWidthTag = Tag; }

void TFormTikoDaub::BtnWidth5Click(TObject* Sender) {
  ChooseWidth(static_cast<TSpeedButton*>(Sender)->Tag);
  // The eraser keeps its own width and cursor; the fill has no width.
  const TToolSlot& tool = CurrentTool();
  if (tool.Entry.Pen == tpChosenWidth) FPaintBox->SetCursor(ToolCursor(tool));
}

void TFormTikoDaub::BtnRainbowClick(TObject*) { UpdateToggles(); }

void TFormTikoDaub::BtnMultiPenClick(TObject*) { UpdateToggles(); }
