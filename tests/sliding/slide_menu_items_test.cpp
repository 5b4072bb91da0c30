// The rows of a slide menu in their text form: tolerant reading, normalised writing, building on
// first need, look-ups by position, tag and caption.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "controls/sliding/SlideMenuItems.h"

namespace {

TStringList Lines(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* l : lines) list.Add(l);
  return list;
}

// The item state expected after parsing Line. There is no Tag here because the text form has no
// column for it.
struct ParseCase {
  const char* Line;
  const char* Caption;
  bool Enabled, Checked;
  std::int32_t ImageIndex;
};

TEST(SlideMenuItemLine, ReadsAnyShapeToTheDefaults) {
  // Cells are cut at the bars and trimmed of blanks and control characters. A missing column takes
  // its default, while a flag that is present reads as True only if the whole cell is "true" in
  // any case, so "maybe" and "TRUEx" give False. The index must be a complete signed decimal that
  // fits 32 bits, otherwise it becomes -1, and columns after the fourth are ignored.
  const ParseCase cases[] = {
      {" | True | False | 0", "", true, false, 0},
      {"Open", "Open", true, false, -1},
      {"Open|true", "Open", true, false, -1},
      {"Open | maybe | TRUE", "Open", false, true, -1},
      {"  -  ", "-", true, false, -1},
      {"Save | tRuE | fAlSe | x7", "Save", true, false, -1},
      {"Save | True | True | 2 | more | columns", "Save", true, true, 2},
      {"", "", true, false, -1},
      {"\t Tab \x01 | TRUE\t|\tTrue\r", "Tab", true, true, -1},
      {"a | | | ", "a", false, false, -1},  // present but empty columns read as False
      {"a | TRUEx | TRU | -1", "a", false, false, -1},
      {"a | True | False | -12", "a", true, false, -12},
      {"a | True | False | +5", "a", true, false, 5},
      {"a | True | False | 2147483648", "a", true, false, -1},  // beyond 32 bits
      {"a | True | False | -2147483648", "a", true, false, INT32_MIN},
      {"a | True | False | 0x10", "a", true, false, -1},
      {"a | True | False | +-3", "a", true, false, -1},
      {"|||", "", false, false, -1},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.Line);
    TSlideMenuItem item;
    item.Enabled = false;  // what a line leaves out gets the default, not the item's old value
    item.Checked = true;
    item.ImageIndex = 99;
    ParseItemLine(c.Line, item);
    EXPECT_EQ(item.Caption, c.Caption);
    EXPECT_EQ(item.Enabled, c.Enabled);
    EXPECT_EQ(item.Checked, c.Checked);
    EXPECT_EQ(item.ImageIndex, c.ImageIndex);
  }
}

TEST(SlideMenuItemLine, WrittenForm) {
  TSlideMenuItem item;
  // Only the index is set, so the expected line also pins a new item's other defaults: empty
  // caption, enabled, unchecked.
  item.ImageIndex = 0;
  EXPECT_EQ(ItemLine(item), " | True | False | 0");
  // The fifth value, the tag, leaves no trace in the written line.
  item = {"Paint", false, true, -3, 0};
  EXPECT_EQ(ItemLine(item), "Paint | False | True | -3");
}

class SlideMenuItemsTest : public ::testing::Test {
 protected:
  // Must stay declared before Items, which is constructed from it and adds entries to it when the
  // rows are built.
  TStringList Hints;
  TSlideMenuItems Items{Hints};
};

TEST_F(SlideMenuItemsTest, LinesComeBackAsAssignedUntilBuiltThenNormalised) {
  const TStringList assigned = Lines({"Open", "", "Save|TRUE|true|-1", "  -  ", "Quit | false | x | 7"});
  Items.SetItems(assigned);
  // Reading the lines back does not build the items, so odd spacing and case survive here and the
  // hints stay empty.
  EXPECT_EQ(Items.GetItems().Lines(), assigned.Lines());
  EXPECT_FALSE(Items.Built());
  EXPECT_EQ(Hints.Count(), 0);

  // Asking for the count is what triggers the build; from here on GetItems writes its lines from
  // the items.
  EXPECT_EQ(Items.Count(), 5);
  // An index of -1 is replaced by the row's position while building: "Save" in row 2 gets 2,
  // although its line said -1. "Quit" keeps its explicit 7, and its "x" has become False.
  EXPECT_EQ(Items.GetItems().Lines(), Lines({"Open | True | False | 0", " | True | False | 1", "Save | True | True | 2",
                                             "- | True | False | 3", "Quit | False | False | 7"})
                                          .Lines());
  EXPECT_TRUE(Items.Item(3).IsSeparator());
  EXPECT_EQ(Hints.Lines(), std::vector<std::string>(5, ""));

  // A new assignment discards the items; an empty list reads back empty.
  Items.SetItems(TStringList());
  EXPECT_FALSE(Items.Built());
  EXPECT_EQ(Items.GetItems().Count(), 0);
  EXPECT_EQ(Items.Count(), 0);
}

TEST_F(SlideMenuItemsTest, HintsGrowToOneEntryPerItemAndLongerHintsStay) {
  Hints.Add("face");
  Items.SetItems(Lines({"a", "b", "c"}));
  Items.BuildItems();
  // One hint for three items: two empty ones are appended and the existing entry keeps its place.
  EXPECT_EQ(Hints.Lines(), (std::vector<std::string>{"face", "", ""}));

  TStringList longHints = Lines({"1", "2", "3", "4"});
  Hints.Assign(longHints);
  Items.SetItems(Lines({"a", "b"}));
  Items.BuildItems();
  EXPECT_EQ(Hints.Lines(), longHints.Lines());
}

TEST_F(SlideMenuItemsTest, ChangesThroughFindItemShowInTheLines) {
  Items.SetItems(Lines({" | True | False | 0", " | True | True | 1", " | True | False | 2"}));
  Items.FindItem(1)->Checked = false;
  Items.FindItem(2)->Checked = true;
  // All three captions are empty at this point, so the first match, row 0, is the one renamed.
  Items.FindItem(std::string(""))->Caption = "Face";
  EXPECT_EQ(Items.GetItems().Lines(),
            Lines({"Face | True | False | 0", " | True | False | 1", " | True | True | 2"}).Lines());
}

TEST_F(SlideMenuItemsTest, LookUps) {
  Items.SetItems(Lines({"Face", "Open", "oPeN", "-", "Save"}));
  // Has to follow SetItems, since a new assignment discards the items and their tags with them.
  Items.Item(4).Tag = 42;
  // An Index of -1 stands for no match, for which FindItem must return null.
  struct Case {
    TSlideMenuKey Key;
    int Index;
  };
  const Case cases[] = {
      {std::int32_t{0}, 0},
      {std::int32_t{4}, 4},
      {std::int32_t{5}, -1},  // the item count: looked up as a tag, none has it
      {std::int32_t{42}, 4},  // above the count: the item with that tag
      {std::int32_t{-1}, -1},
      {std::string("OPEN"), 1},  // the first caption matching in any case
      {std::string("save"), 4},
      {std::string("-"), 3},
      {std::string("Quit"), -1},
      {std::string(""), -1},
      {2.0, -1},  // neither an integer nor a string
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "key kind " << c.Key.index() << " expecting " << c.Index);
    EXPECT_EQ(Items.IndexOfKey(c.Key), c.Index);
    TSlideMenuItem* found = Items.FindItem(c.Key);
    // Compares addresses: FindItem has to hand out the stored item itself, or edits made through
    // it would be lost.
    EXPECT_EQ(found, c.Index < 0 ? nullptr : &Items.Item(c.Index));
  }
  // Four items still have tag 0 and the first of them wins.
  EXPECT_EQ(Items.IndexOfTag(0), 0);
  EXPECT_EQ(Items.IndexOfTag(7), -1);
  // Only ASCII letters are matched without regard to case.
  Items.SetItems(Lines({"\xC3\xA9t\xC3\xA9"}));
  // The accented letters differ in their second byte, 0x89 against 0xA9, and are not folded; in
  // the next look-up only the ASCII T differs, so it matches.
  EXPECT_EQ(Items.IndexOfCaption("\xC3\x89T\xC3\x89"), -1);
  EXPECT_EQ(Items.IndexOfCaption("\xC3\xA9T\xC3\xA9"), 0);
}

TEST_F(SlideMenuItemsTest, LookUpsBuildTheItemsFirst) {
  Items.SetItems(Lines({"a", "b"}));
  EXPECT_EQ(Items.IndexOfCaption("B"), 1);
  EXPECT_TRUE(Items.Built());
  // Assigning again drops the built state, so the tag look-up has to trigger a build of its own.
  Items.SetItems(Lines({"a", "b"}));
  EXPECT_EQ(Items.IndexOfTag(0), 0);
  EXPECT_TRUE(Items.Built());
}

}  // namespace
