// The table of tools: one entry per tool button, in the tool bar's order, and the cursor numbers
// derived from it.
#include <algorithm>
#include <iterator>

#include "workspace/FTikoDaub_Tool.h"
#include "workspace/tools/EllipseTool.h"
#include "workspace/tools/FillTool.h"
#include "workspace/tools/FreehandTools.h"
#include "workspace/tools/LineTool.h"
#include "workspace/tools/RectangleTool.h"
#include "workspace/tools/SprayTool.h"

namespace {

// Each width button's tag and the cursor arts of the pen and the spray at that width. The pen's
// cross-hairs and rings follow the width; so do the spray's clouds, but for the two smallest
// widths, which show the pen's cross-hairs: there is no cloud small enough.
struct TWidthRow {
  int Tag;
  std::string_view Pen;
  std::string_view Spray;
};
constexpr TWidthRow kWidthRows[] = {
    {2, "PEN2", "PEN2"},      {5, "PEN5", "PEN5"},      {10, "PEN10", "SPRUZ10"}, {15, "PEN15", "SPRUZ15"},
    {20, "PEN20", "SPRUZ20"}, {25, "PEN25", "SPRUZ25"}, {40, "PEN40", "SPRUZ40"}, {60, "PEN60", "SPRUZ60"},
};

// One tool's column of the width rows.
constexpr TWidthCursors WidthColumn(std::string_view TWidthRow::*column) {
  static_assert(std::size(kWidthRows) == std::tuple_size_v<TWidthCursors>);
  TWidthCursors cursors{};
  for (std::size_t i = 0; i < cursors.size(); ++i) cursors[i] = {kWidthRows[i].Tag, kWidthRows[i].*column};
  return cursors;
}
constexpr TWidthCursors kPenCursors = WidthColumn(&TWidthRow::Pen);
constexpr TWidthCursors kSprayCursors = WidthColumn(&TWidthRow::Spray);

constexpr bool kOutline = false;
constexpr bool kFilled = true;

// Fields left out are "none" or "no". Every tool but the eraser offers rainbow colours.
// clang-format off
std::vector<TToolEntry>& Entries() {
  static std::vector<TToolEntry> entries = {
      {.Name = "BtnGum", .Glyph = "GLYPH_GUM", .Make = MakeTool<TEraserTool>, .Cursor = "GUM", .Pen = tpEraser,
       .Sound = TToolSound::Rub},
      {.Name = "BtnPen", .Glyph = "GLYPH_PEN", .Make = MakeTool<TPenTool>, .Cursor = "PEN2", .WidthCursors = &kPenCursors,
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Curve = true, .Sound = TToolSound::Scratch},
      {.Name = "BtnSpruz", .Glyph = "GLYPH_SPRUZ", .Make = MakeTool<TSprayTool>, .Cursor = "PEN2", .WidthCursors = &kSprayCursors,
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Hiss},
      {.Name = "BtnFill", .Glyph = "GLYPH_FILL", .Make = MakeTool<TFillTool>, .Cursor = "FILLER",
       .Rainbow = true, .Sound = TToolSound::Bloop},
      {.Name = "BtnLine", .Glyph = "GLYPH_LINE", .Make = MakeTool<TLineTool>, .Cursor = "LINE",
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Tone},
      {.Name = "BtnRect", .Glyph = "GLYPH_RECT", .Make = MakeTool<TRectangleTool, kOutline>, .Cursor = "RECT",
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Tone},
      {.Name = "BtnRectFill", .Glyph = "GLYPH_RECTFILL", .Make = MakeTool<TRectangleTool, kFilled>, .Cursor = "RECTFILL",
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Tone},
      {.Name = "BtnCirc", .Glyph = "GLYPH_CIRC", .Make = MakeTool<TEllipseTool, kOutline>, .Cursor = "CIRC",
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Tone},
      {.Name = "BtnCircFill", .Glyph = "GLYPH_CIRCFILL", .Make = MakeTool<TEllipseTool, kFilled>, .Cursor = "CIRCFILL",
       .Pen = tpChosenWidth, .Rainbow = true, .MultiPen = true, .Sound = TToolSound::Tone},
  };
  return entries;
}
// clang-format on

}  // namespace

std::span<const TToolEntry> ToolTable() { return Entries(); }

TAddedTool::TAddedTool(const TToolEntry& Entry) { Entries().push_back(Entry); }
TAddedTool::~TAddedTool() { Entries().pop_back(); }

std::vector<std::string_view> ToolCursorArts() {
  std::vector<std::string_view> arts;
  auto add = [&](std::string_view art) {
    if (!art.empty() && std::find(arts.begin(), arts.end(), art) == arts.end()) arts.push_back(art);
  };
  for (const TToolEntry& tool : ToolTable()) {
    add(tool.Cursor);
    if (tool.WidthCursors)
      for (const TWidthCursor& width : *tool.WidthCursors) add(width.Art);
  }
  return arts;
}

TCursor ToolCursorNumber(std::string_view Art) {
  const std::vector<std::string_view> arts = ToolCursorArts();
  const auto it = std::find(arts.begin(), arts.end(), Art);
  if (it == arts.end()) return crDefault;
  return static_cast<TCursor>(FirstToolCursor + (it - arts.begin()));
}
