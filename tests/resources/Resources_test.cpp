// The resource table: every picture the program asks for by name is embedded, in the kind of
// source its reader expects, and nothing else is.
#include "resources/Resources.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Name -> extension of its source, for every resource the program loads.
std::map<std::string, std::string> ProgramResources() {
  std::map<std::string, std::string> names;
  for (const char* cursor : {"PEN2",    "PEN5",    "PEN10", "PEN15",   "PEN20",    "PEN25",   "PEN40",
                             "PEN60",   "FILLER",  "GUM",   "SPRUZ10", "SPRUZ15",  "SPRUZ20", "SPRUZ25",
                             "SPRUZ40", "SPRUZ60", "LINE",  "RECT",    "RECTFILL", "CIRC",    "CIRCFILL"})
    names[cursor] = "cur.txt";
  for (const char* glyph :
       {"CLEAR",    "CLIPS",   "BMPS",     "GUM",     "PEN",      "SPRUZ",  "FILL",    "LINE",    "RECT",
        "RECTFILL", "CIRC",    "CIRCFILL", "UNDO",    "WIDTH2",   "WIDTH5", "WIDTH10", "WIDTH15", "WIDTH20",
        "WIDTH25",  "WIDTH40", "WIDTH60",  "RAINBOW", "MULTIPEN", "BEZIER", "PRIOR",   "NEXT"})
    names[std::string("GLYPH_") + glyph] = "svg";
  for (const char* picture : {"MENU_FLOPPY", "MENU_STORE", "MENU_NEW", "SPLASH"}) names[picture] = "svg";
  names["PATTERN"] = "tile.txt";
  names["WOOD"] = "tile.txt";
  return names;
}

TEST(Resources, EveryProgramResourceIsEmbeddedAsItsKind) {
  for (const auto& [name, extension] : ProgramResources()) {
    SCOPED_TRACE(name);
    const TResource* resource = FindResource(name);
    ASSERT_NE(resource, nullptr);
    EXPECT_EQ(resource->Name, name);
    EXPECT_EQ(resource->Extension, extension);
    EXPECT_FALSE(resource->Data.empty());
  }
}

// A stray or misspelt file would be embedded under a name nobody asks for, and two files of one
// base name would make one of them unreachable.
TEST(Resources, NothingElseIsEmbeddedAndNamesAreUnique) {
  const auto expected = ProgramResources();
  std::map<std::string, int> seen;
  for (const TResource& resource : AllResources()) {
    const std::string name(resource.Name);
    EXPECT_TRUE(expected.contains(name)) << "unexpected resource " << name;
    EXPECT_EQ(++seen[name], 1) << "two resources named " << name;
  }
  EXPECT_EQ(seen.size(), expected.size());
}

TEST(Resources, UnknownNamesFindNothing) {
  EXPECT_EQ(FindResource(""), nullptr);
  EXPECT_EQ(FindResource("PEN"), nullptr);
  EXPECT_EQ(FindResource("pen2"), nullptr);
  EXPECT_EQ(FindResource("PEN2.cur"), nullptr);
}

}  // namespace
