// The table of tools: one entry per tool button, in the tool bar's order.
#include <algorithm>

#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

// Rubber-band figures, drawn on the screen in XOR.
void BandLine(TCanvas& Canvas, const TRect& R) {
  Canvas.MoveTo(R.Left, R.Top);
  Canvas.LineTo(R.Right, R.Bottom);
}
void BandRectangle(TCanvas& Canvas, const TRect& R) { Canvas.Rectangle(R); }
void BandEllipse(TCanvas& Canvas, const TRect& R) { Canvas.Ellipse(R); }

using F = TFormTikoDaub;

}  // namespace

std::span<const TFormTikoDaub::TTool> TFormTikoDaub::Tools() {
  // Fields left out are "none" or "no". Every tool but the eraser restores the current colour after
  // a right-button gesture and offers rainbow colours.
  static const TTool tools[] = {
      {.Button = &F::BtnGum, .Kind = gkStroke, .Cursor = tcGum,
       .Press = &F::DrawStartingDot, .Move = &F::EraserStrokeTo},
      {.Button = &F::BtnPen, .Kind = gkStroke, .WidthCursor = &F::PenCursor,
       .Press = &F::DrawStartingDot, .Move = &F::PenStrokeTo, .Finish = &F::FinishPenStroke,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .Curve = true, .RestoresColours = true},
      {.Button = &F::BtnSpruz, .Kind = gkStroke, .WidthCursor = &F::SprayCursor,
       .Press = &F::SprayStroke, .Move = &F::SprayStroke,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
      {.Button = &F::BtnFill, .Kind = gkClick, .Cursor = tcFiller,
       .Release = &F::FloodFillAt,
       .Rainbow = true, .RestoresColours = true},
      {.Button = &F::BtnLine, .Kind = gkShape, .Cursor = tcLine,
       .Press = &F::StartRubberBand, .Band = BandLine, .Release = &F::CommitShape,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
      {.Button = &F::BtnRect, .Kind = gkShape, .Cursor = tcRect,
       .Press = &F::StartRubberBand, .Band = BandRectangle, .Release = &F::CommitShape,
       .Shape = &F::ShapeRectOutline,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
      {.Button = &F::BtnRectFill, .Kind = gkShape, .Cursor = tcRectFill,
       .Press = &F::StartRubberBand, .Band = BandRectangle, .Release = &F::CommitShape,
       .Shape = &F::ShapeRectFilled, .Filled = true,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
      {.Button = &F::BtnCirc, .Kind = gkShape, .Cursor = tcCirc,
       .Press = &F::StartRubberBand, .Band = BandEllipse, .Release = &F::CommitShape,
       .Shape = &F::ShapeEllipseOutline,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
      {.Button = &F::BtnCircFill, .Kind = gkShape, .Cursor = tcCircFill,
       .Press = &F::StartRubberBand, .Band = BandEllipse, .Release = &F::CommitShape,
       .Shape = &F::ShapeEllipseFilled, .Filled = true,
       .TakesWidth = true, .Rainbow = true, .MultiPen = true, .RestoresColours = true},
  };
  return tools;
}

const TFormTikoDaub::TTool& TFormTikoDaub::CurrentTool() const {
  // Exactly one tool button is down; the pen stands in should none be.
  const auto tools = Tools();
  const auto down = std::find_if(tools.begin(), tools.end(), [this](const TTool& t) { return (this->*t.Button)->Down(); });
  if (down != tools.end()) return *down;
  return *std::find_if(tools.begin(), tools.end(), [](const TTool& t) { return t.Button == &F::BtnPen; });
}

const TFormTikoDaub::TTool& TFormTikoDaub::ToolOf(const TObject* Button) const {
  const auto tools = Tools();
  const auto it = std::find_if(tools.begin(), tools.end(), [&](const TTool& t) { return this->*t.Button == Button; });
  return it != tools.end() ? *it : CurrentTool();
}

TCursor TFormTikoDaub::ToolCursor(const TTool& Tool) const {
  return Tool.WidthCursor ? this->*Tool.WidthCursor : Tool.Cursor;
}
