#pragma once
// The tool table: one entry per tool of the tool bar, in its order. An entry names the tool's
// button and the button's picture, the maker of its tool object (workspace/tools/), the cursor
// it shows (or its column of width cursors), what choosing it sets up, the modes it offers and
// the sound its gesture makes. The main window makes a button and a tool object from each entry
// and forwards the pointer on the drawing area to the tool whose button is down. Adding a tool is
// one file with its class and one entry here; see docs/adding-a-tool.md.
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/SoundKinds.h"
#include "platform/ui/Types.h"
#include "workspace/FTikoDaub.h"
#include "workspace/tools/PaintTool.h"

// The cursor art a tool shows at one width: the width button's tag and the art's resource name.
struct TWidthCursor {
  int Tag = 0;
  std::string_view Art;
};
// One per width button, in the width column's order.
using TWidthCursors = std::array<TWidthCursor, 8>;

// The width a tool draws with: none (the fill), the chosen width, or the eraser's own.
enum TToolPen { tpNone, tpChosenWidth, tpEraser };

struct TToolEntry {
  // The button's component name and its picture resource.
  std::string_view Name;
  std::string_view Glyph;
  // Makes the tool object, one per window (MakeTool<TClass, constructor arguments...>).
  std::unique_ptr<TPaintTool> (*Make)() = nullptr;
  // The cursor art: the chosen width's from WidthCursors when there are such, else Cursor (for
  // width tools, the one shown should the chosen width have none).
  std::string_view Cursor;
  const TWidthCursors* WidthCursors = nullptr;
  // The width it draws with; a width click changes the cursor of a tool of the chosen width.
  TToolPen Pen = tpNone;
  // The toggles the tool offers: rainbow colours, eight-fold multi-pen, curves.
  bool Rainbow = false;
  bool MultiPen = false;
  bool Curve = false;
  // What the gesture sounds like; the pointer's place and speed (or the shape's size) shape it.
  TToolSound Sound = TToolSound::None;
};

// The table's entries, then those added for as long as their TAddedTool lives.
std::span<const TToolEntry> ToolTable();

// A tool entry added after the table's own while this lives, for a window made meanwhile (a tool
// that lives outside the table, such as a test's).
class TAddedTool {
 public:
  explicit TAddedTool(const TToolEntry& Entry);
  ~TAddedTool();
  TAddedTool(const TAddedTool&) = delete;
  TAddedTool& operator=(const TAddedTool&) = delete;
};

// The cursor numbers of the tools' arts in the screen's cursor table: the table's distinct arts
// numbered in the order they first appear in it, from FirstToolCursor. The number of an art the
// table does not name is crDefault.
inline constexpr TCursor FirstToolCursor = 10;
TCursor ToolCursorNumber(std::string_view Art);
// Every art of the table once, in the order of their numbers.
std::vector<std::string_view> ToolCursorArts();

// A tool of the window: its entry, its button and its object.
struct TFormTikoDaub::TToolSlot {
  TToolEntry Entry;
  TSpeedButton* Button = nullptr;
  std::unique_ptr<TPaintTool> Tool;
};
