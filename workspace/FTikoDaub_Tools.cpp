// The tool, width and mode buttons. The tool, the width and the modes are the Down states of the
// buttons; a click sets up the pens, brushes and cursor that the gestures then use, as the
// tool's entry (FTikoDaub_ToolTable.cpp) says.
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

// The pen and spray share a handler, as do the outline shapes and the filled shapes: each sets
// up the tool of the button clicked.
void TFormTikoDaub::BtnPenClick(TObject* Sender) { SetUpTool(ToolOf(Sender)); }
void TFormTikoDaub::BtnGumClick(TObject*) { SetUpTool(ToolNamed("BtnGum")); }
void TFormTikoDaub::BtnFillClick(TObject*) { SetUpTool(ToolNamed("BtnFill")); }
void TFormTikoDaub::BtnLineClick(TObject* Sender) { SetUpTool(ToolOf(Sender)); }
void TFormTikoDaub::BtnRectFillClick(TObject* Sender) { SetUpTool(ToolOf(Sender)); }

void TFormTikoDaub::SetUpTool(const TTool& Tool) {
  SetToolPen(Tool);
  if (Tool.Brush) SetBrushes(bsSolid, CurrentColor);
  FPaintBox->SetCursor(ToolCursor(Tool));
  UpdateToggles();
}

void TFormTikoDaub::SetToolPen(const TTool& Tool) {
  if (Tool.Pen == tpNone) return;
  SetPens(psSolid, Tool.Pen == tpEraser ? clWhite : CurrentColor, ToolPenWidth(Tool));
}

void TFormTikoDaub::UpdateToggles() {
  const TTool& tool = CurrentTool();
  // A hidden Rainbow stays down: the eraser never asks for rainbow colours.
  FBtnRainbow->SetVisible(tool.Rainbow);
  FBtnMultiPen->SetVisible(tool.MultiPen);
  if (!FBtnMultiPen->Visible()) FBtnMultiPen->SetDown(false);
  FBtnBezier->SetVisible(tool.Curve && !MultiPenOn() && !RainbowOn());
  if (!FBtnBezier->Visible()) FBtnBezier->SetDown(false);
}

void TFormTikoDaub::ChooseWidth(int Tag) { FWidthTag = Tag; }

void TFormTikoDaub::BtnWidth5Click(TObject* Sender) {
  ChooseWidth(static_cast<TSpeedButton*>(Sender)->Tag);
  // The eraser keeps its own pen and cursor; the fill has no pen to set.
  const TTool& tool = CurrentTool();
  if (tool.Pen != tpChosenWidth) return;
  SetToolPen(tool);
  FPaintBox->SetCursor(ToolCursor(tool));
}

void TFormTikoDaub::BtnRainbowClick(TObject*) {
  if (!Erasing()) SetPens(psSolid, CurrentColor, PenWidth());
  SetBrushes(bsSolid, CurrentColor);
  UpdateToggles();
}

void TFormTikoDaub::BtnMultiPenClick(TObject*) { UpdateToggles(); }
