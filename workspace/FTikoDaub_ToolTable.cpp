// The table of tools: one entry per tool button, in the tool bar's order, and the look-ups that
// find an entry by its button, its name or the button that is down.
#include <algorithm>
#include <iterator>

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

// Each width button's tag and the cursors of the pen and the spray at that width. The pen's
// cross-hairs and rings follow the width; so do the spray's clouds, but for the two smallest
// widths, which show the pen's cross-hairs: there is no cloud small enough.
struct TWidthRow {
  int Tag;
  TToolCursorArt Pen;
  TToolCursorArt Spray;
};
// One row per width, as the tool bar shows them.
// clang-format off
constexpr TWidthRow kWidthRows[] = {
    {2, {tcPen2, "PEN2"}, {tcPen2, "PEN2"}},
    {5, {tcPen5, "PEN5"}, {tcPen5, "PEN5"}},
    {10, {tcPen10, "PEN10"}, {tcSpruz10, "SPRUZ10"}},
    {15, {tcPen15, "PEN15"}, {tcSpruz15, "SPRUZ15"}},
    {20, {tcPen20, "PEN20"}, {tcSpruz20, "SPRUZ20"}},
    {25, {tcPen25, "PEN25"}, {tcSpruz25, "SPRUZ25"}},
    {40, {tcPen40, "PEN40"}, {tcSpruz40, "SPRUZ40"}},
    {60, {tcPen60, "PEN60"}, {tcSpruz60, "SPRUZ60"}},
};
// clang-format on

// One tool's column of the width rows.
constexpr TWidthCursors WidthColumn(TToolCursorArt TWidthRow::*column) {
  static_assert(std::size(kWidthRows) == std::tuple_size_v<TWidthCursors>);
  TWidthCursors cursors{};
  for (std::size_t i = 0; i < cursors.size(); ++i) cursors[i] = {kWidthRows[i].Tag, kWidthRows[i].*column};
  return cursors;
}
constexpr TWidthCursors kPenCursors = WidthColumn(&TWidthRow::Pen);
constexpr TWidthCursors kSprayCursors = WidthColumn(&TWidthRow::Spray);

using F = TFormTikoDaub;

}  // namespace

std::span<const TFormTikoDaub::TTool> TFormTikoDaub::Tools() {
  // Fields left out are "none" or "no". Every tool but the eraser restores the current colour after
  // a right-button gesture and offers rainbow colours.
  // clang-format off
  static const TTool tools[] = {
      {.Button = &F::FBtnGum, .Name = "BtnGum", .Glyph = "GLYPH_GUM", .Click = &F::BtnGumClick, .Kind = gkStroke,
       .Cursor = {tcGum, "GUM"}, .Pen = tpEraser,
       .Press = &F::DrawStartingDot, .Move = &F::EraserStrokeTo, .Sound = TToolSound::Rub},
      {.Button = &F::FBtnPen, .Name = "BtnPen", .Glyph = "GLYPH_PEN", .Click = &F::BtnPenClick, .Kind = gkStroke,
       .WidthCursors = &kPenCursors, .Cursor = kPenCursors.front().Cursor, .Pen = tpChosenWidth,
       .Press = &F::DrawStartingDot, .Move = &F::PenStrokeTo, .Finish = &F::FinishPenStroke,
       .Rainbow = true, .MultiPen = true, .Curve = true, .RestoresColours = true, .Sound = TToolSound::Scratch},
      {.Button = &F::FBtnSpruz, .Name = "BtnSpruz", .Glyph = "GLYPH_SPRUZ", .Click = &F::BtnPenClick, .Kind = gkStroke,
       .WidthCursors = &kSprayCursors, .Cursor = kSprayCursors.front().Cursor, .Pen = tpChosenWidth,
       .Press = &F::SprayStroke, .Move = &F::SprayStroke,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Hiss},
      {.Button = &F::FBtnFill, .Name = "BtnFill", .Glyph = "GLYPH_FILL", .Click = &F::BtnFillClick, .Kind = gkClick,
       .Cursor = {tcFiller, "FILLER"}, .Brush = true,
       .Release = &F::FloodFillAt,
       .Rainbow = true, .RestoresColours = true, .Sound = TToolSound::Bloop},
      {.Button = &F::FBtnLine, .Name = "BtnLine", .Glyph = "GLYPH_LINE", .Click = &F::BtnLineClick, .Kind = gkShape,
       .Cursor = {tcLine, "LINE"}, .Pen = tpChosenWidth,
       .Press = &F::StartRubberBand, .Band = BandLine, .Release = &F::CommitShape,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Tone},
      {.Button = &F::FBtnRect, .Name = "BtnRect", .Glyph = "GLYPH_RECT", .Click = &F::BtnLineClick, .Kind = gkShape,
       .Cursor = {tcRect, "RECT"}, .Pen = tpChosenWidth,
       .Press = &F::StartRubberBand, .Band = BandRectangle, .Release = &F::CommitShape,
       .Shape = &F::ShapeRectOutline,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Tone},
      {.Button = &F::FBtnRectFill, .Name = "BtnRectFill", .Glyph = "GLYPH_RECTFILL", .Click = &F::BtnRectFillClick, .Kind = gkShape,
       .Cursor = {tcRectFill, "RECTFILL"}, .Pen = tpChosenWidth, .Brush = true,
       .Press = &F::StartRubberBand, .Band = BandRectangle, .Release = &F::CommitShape,
       .Shape = &F::ShapeRectFilled, .Filled = true,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Tone},
      {.Button = &F::FBtnCirc, .Name = "BtnCirc", .Glyph = "GLYPH_CIRC", .Click = &F::BtnLineClick, .Kind = gkShape,
       .Cursor = {tcCirc, "CIRC"}, .Pen = tpChosenWidth,
       .Press = &F::StartRubberBand, .Band = BandEllipse, .Release = &F::CommitShape,
       .Shape = &F::ShapeEllipseOutline,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Tone},
      {.Button = &F::FBtnCircFill, .Name = "BtnCircFill", .Glyph = "GLYPH_CIRCFILL", .Click = &F::BtnRectFillClick, .Kind = gkShape,
       .Cursor = {tcCircFill, "CIRCFILL"}, .Pen = tpChosenWidth, .Brush = true,
       .Press = &F::StartRubberBand, .Band = BandEllipse, .Release = &F::CommitShape,
       .Shape = &F::ShapeEllipseFilled, .Filled = true,
       .Rainbow = true, .MultiPen = true, .RestoresColours = true, .Sound = TToolSound::Tone},
  };
  // clang-format on
  return tools;
}

const TFormTikoDaub::TTool& TFormTikoDaub::ToolNamed(std::string_view Name) {
  const auto tools = Tools();
  return *std::find_if(tools.begin(), tools.end(), [Name](const TTool& t) { return t.Name == Name; });
}

TSpeedButton* TFormTikoDaub::ToolButton(const TTool& Tool) const { return this->*Tool.Button; }

const TFormTikoDaub::TTool& TFormTikoDaub::CurrentTool() const {
  // Exactly one tool button is down; the pen stands in should none be.
  const auto tools = Tools();
  const auto down = std::find_if(tools.begin(), tools.end(), [this](const TTool& t) { return ToolButton(t)->Down(); });
  return down != tools.end() ? *down : ToolNamed("BtnPen");
}

const TFormTikoDaub::TTool& TFormTikoDaub::ToolOf(const TObject* Button) const {
  const auto tools = Tools();
  const auto it = std::find_if(tools.begin(), tools.end(), [&](const TTool& t) { return ToolButton(t) == Button; });
  return it != tools.end() ? *it : CurrentTool();
}

TCursor TFormTikoDaub::ToolCursor(const TTool& Tool) const {
  if (!Tool.WidthCursors) return Tool.Cursor.Cursor;
  const auto& cursors = *Tool.WidthCursors;
  const auto it =
      std::find_if(cursors.begin(), cursors.end(), [this](const TWidthCursor& w) { return w.Tag == FWidthTag; });
  return it != cursors.end() ? it->Cursor.Cursor : Tool.Cursor.Cursor;
}

TCursor TFormTikoDaub::ToolCursor(std::string_view Name) const { return ToolCursor(ToolNamed(Name)); }

int TFormTikoDaub::ToolPenWidth(const TTool& Tool) const { return Tool.Pen == tpEraser ? kEraserWidth : PenWidth(); }

bool TFormTikoDaub::Erasing() const { return FBtnGum->Down(); }
bool TFormTikoDaub::RainbowOn() const { return FBtnRainbow->Down(); }
bool TFormTikoDaub::MultiPenOn() const { return FBtnMultiPen->Down(); }
bool TFormTikoDaub::CurveOn() const { return FBtnBezier->Down(); }
