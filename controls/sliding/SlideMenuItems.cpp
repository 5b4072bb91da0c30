/*
 * Keeps menu rows as text lines and turns them into item objects on first use. Lookups and Count
 * build the objects through BuildItems, after which GetItems writes the lines afresh from them.
 * ClearItems drops only the objects, so the next lookup parses the lines again.
 */
#include "controls/sliding/SlideMenuItems.h"

namespace {

std::string AsciiUpper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace

TStringList& TSlideMenuItems::GetItems() {
  if (FItemLines.Count() > 0 && FMenuItems.empty()) return FItemLines;
  FItemLines.Clear();
  for (const auto& item : FMenuItems) FItemLines.Add(ItemLine(*item));
  return FItemLines;
}

void TSlideMenuItems::SetItems(const TStringList& Lines) {
  // The old objects must go, or GetItems would overwrite the new lines from them.
  ClearItems();
  FItemLines.Assign(Lines);
}

void TSlideMenuItems::BuildItems() {
  if (!FMenuItems.empty()) return;
  for (int k = 0; k < FItemLines.Count(); ++k) {
    if (FHints.Count() <= k) FHints.Add("");
    auto item = std::make_unique<TSlideMenuItem>();
    ParseItemLine(FItemLines[k], *item);
    // A row without a picture number shows the picture at its own position.
    if (item->ImageIndex == -1) item->ImageIndex = k;
    // The text form holds no tag, so parsing the lines again loses tags set since.
    item->Tag = 0;
    FMenuItems.push_back(std::move(item));
  }
}

int TSlideMenuItems::Count() {
  BuildItems();
  return static_cast<int>(FMenuItems.size());
}

TSlideMenuItem& TSlideMenuItems::Item(int Index) {
  BuildItems();
  // An index past the end throws std::out_of_range; a negative one becomes a huge unsigned value
  // and throws too.
  return *FMenuItems.at(static_cast<std::size_t>(Index));
}

int TSlideMenuItems::IndexOfCaption(const std::string& Text) {
  BuildItems();
  const std::string key = AsciiUpper(Text);
  for (std::size_t i = 0; i < FMenuItems.size(); ++i)
    if (AsciiUpper(FMenuItems[i]->Caption) == key) return static_cast<int>(i);
  return -1;
}

int TSlideMenuItems::IndexOfTag(std::int32_t Value) {
  BuildItems();
  for (std::size_t i = 0; i < FMenuItems.size(); ++i)
    if (FMenuItems[i]->Tag == Value) return static_cast<int>(i);
  return -1;
}

int TSlideMenuItems::IndexOfKey(const TSlideMenuKey& Key) {
  BuildItems();
  if (const auto* number = std::get_if<std::int32_t>(&Key)) {
    if (*number < 0) return -1;
    // Positions win over tags: with 3 items, 2 means the third row, while 7 is looked up as a tag.
    if (*number < Count()) return *number;
    return IndexOfTag(*number);
  }
  if (const auto* caption = std::get_if<std::string>(&Key)) return IndexOfCaption(*caption);
  return -1;
}

TSlideMenuItem* TSlideMenuItems::FindItem(const TSlideMenuKey& Key) {
  const int i = IndexOfKey(Key);
  return i >= 0 ? FMenuItems[static_cast<std::size_t>(i)].get() : nullptr;
}
