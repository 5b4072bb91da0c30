#pragma once
// The rows of a slide menu, held two ways: as text lines (what a design stores and Items
// exchanges) and as item objects built from those lines when first needed. Either the objects are
// absent and the lines are the whole truth, or there is one object per line as the lines stood
// when they were built; reading the lines then writes them again from the objects, so changes made
// through FindItem show and loosely written lines come back normalised.
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "controls/sliding/SlideMenuItem.h"
#include "platform/system/StringList.h"

// A key for IndexOfKey and FindItem: a position or tag, a caption, or anything else (which
// matches nothing).
using TSlideMenuKey = std::variant<std::int32_t, std::string, double>;

class TSlideMenuItems {
 public:
  // Hints receives an empty entry per built item it lacks; it belongs to the menu.
  explicit TSlideMenuItems(TStringList& Hints) : FHints(Hints) {}

  // The text form: the lines as assigned while no items are built, otherwise regenerated.
  TStringList& GetItems();
  // Replaces all items by the given lines (copied); they are built when first needed.
  void SetItems(const TStringList& Lines);

  void ClearItems() { FMenuItems.clear(); }
  // Parses the lines into items, when there are none yet.
  void BuildItems();
  bool Built() const { return !FMenuItems.empty(); }

  // The built items (building them first when needed).
  int Count();
  TSlideMenuItem& Item(int Index);

  int IndexOfCaption(const std::string& Text);  // ASCII letters compared in upper case
  int IndexOfTag(std::int32_t Value);
  int IndexOfKey(const TSlideMenuKey& Key);
  // The item itself, for changing in place, or nullptr. Valid until the next SetItems.
  TSlideMenuItem* FindItem(const TSlideMenuKey& Key);

 private:
  TStringList& FHints;
  TStringList FItemLines;
  std::vector<std::unique_ptr<TSlideMenuItem>> FMenuItems;
};
