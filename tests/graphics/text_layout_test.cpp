// Line layout of DrawText with a fixed-pitch measure (10 pixels a byte), so breaks are exact.
#include <gtest/gtest.h>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/TextLayout.h"

namespace {

// Counts bytes, not characters, so expected widths can be worked out by hand only for ASCII text:
// "aa bb" is 5 bytes, hence 50 pixels.
const TTextMeasure kTenPerByte = [](std::string_view s) { return static_cast<int>(s.size()) * 10; };

// Keeps only the text of each line, so comparisons of breaks do not depend on marks or widths.
std::vector<std::string> Texts(const std::vector<TTextLine>& lines) {
  std::vector<std::string> texts;
  for (const TTextLine& line : lines) texts.push_back(line.Text);
  return texts;
}

struct TLayoutCase {
  const char* Text;
  unsigned Format;
  // In pixels and inclusive: at 50 "aa bb" still fits on a line, at 49 it breaks. A word wider
  // than this stays whole on its own line, as "verylongword" (120 pixels) does at 30.
  int MaxWidth;
  // An empty list means no lines at all, which differs from a list holding one empty string: ""
  // gives none, while "a\n" gives "a" and an empty last line.
  std::vector<std::string> Lines;
};

class LayoutLines : public testing::TestWithParam<TLayoutCase> {};

TEST_P(LayoutLines, BreaksAsExpected) {
  const TLayoutCase& c = GetParam();
  // DT_NOPREFIX is added to each case so that ampersand handling cannot affect the breaks. The tab
  // width of 80 has no effect here, as no case contains a tab.
  EXPECT_EQ(Texts(LayoutText(c.Text, c.Format | DT_NOPREFIX, c.MaxWidth, 80, kTenPerByte)), c.Lines)
      << "text \"" << c.Text << "\" width " << c.MaxWidth;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutLines,
    testing::Values(
        TLayoutCase{"", 0, 100, {}},
        TLayoutCase{"one", 0, 100, {"one"}},
        TLayoutCase{"a\nb", 0, 100, {"a", "b"}},
        TLayoutCase{"a\r\nb", 0, 100, {"a", "b"}},
        TLayoutCase{"a\rb", 0, 100, {"a", "b"}},
        TLayoutCase{"a\n", 0, 100, {"a", ""}},
        TLayoutCase{"a\n\nb", 0, 100, {"a", "", "b"}},
        TLayoutCase{"a\nb", DT_SINGLELINE, 100, {"a\nb"}},
        // Without DT_WORDBREAK a line wider than the rectangle stays whole.
        TLayoutCase{"aa bb cc", 0, 20, {"aa bb cc"}},
        TLayoutCase{"aa bb cc", DT_WORDBREAK, 1000, {"aa bb cc"}},
        TLayoutCase{"aa bb cc", DT_WORDBREAK, 50, {"aa bb", "cc"}},
        TLayoutCase{"aa bb cc", DT_WORDBREAK, 49, {"aa", "bb", "cc"}},
        TLayoutCase{"aa bb cc", DT_WORDBREAK, 20, {"aa", "bb", "cc"}},
        TLayoutCase{"aa   bb", DT_WORDBREAK, 30, {"aa", "bb"}},
        TLayoutCase{"  aa", DT_WORDBREAK, 100, {"  aa"}},
        TLayoutCase{"verylongword x", DT_WORDBREAK, 30, {"verylongword", "x"}},
        TLayoutCase{"x verylongword y", DT_WORDBREAK, 30, {"x", "verylongword", "y"}},
        TLayoutCase{"aa bb\ncc dd", DT_WORDBREAK, 20, {"aa", "bb", "cc", "dd"}},
        TLayoutCase{"aa bb\r\n\r\ncc", DT_WORDBREAK, 1000, {"aa bb", "", "cc"}},
        TLayoutCase{"aa bb", DT_WORDBREAK | DT_SINGLELINE, 20, {"aa bb"}}));
// clang-format on

struct TPrefixCase {
  const char* Text;
  unsigned Format;
  std::string Shown;
  // Byte offsets into Shown, not into Text. In "&&&x" the first two ampersands become one shown
  // "&" and the third marks the x, which then stands at offset 1.
  std::vector<std::size_t> Marked;
};

class LayoutPrefix : public testing::TestWithParam<TPrefixCase> {};

TEST_P(LayoutPrefix, HidesAmpersandAndMarksNextCharacter) {
  const TPrefixCase& c = GetParam();
  const std::vector<TTextLine> lines = LayoutText(c.Text, c.Format, 1000, 80, kTenPerByte);
  // Must stop the test on failure, because the checks below index lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].Text, c.Shown);
  EXPECT_EQ(lines[0].Marked, c.Marked);
  // Width is taken after the ampersands are removed: "&File" measures 40 pixels, not 50.
  EXPECT_EQ(lines[0].Width, static_cast<int>(c.Shown.size()) * 10);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LayoutPrefix,
                         testing::Values(TPrefixCase{"&File", 0, "File", {0}},
                                         TPrefixCase{"Fi&le", 0, "File", {2}},
                                         TPrefixCase{"a&&b", 0, "a&b", {}},
                                         TPrefixCase{"&&&x", 0, "&x", {1}},
                                         TPrefixCase{"&a&b", 0, "ab", {0, 1}},
                                         TPrefixCase{"ab&", 0, "ab", {}},
                                         TPrefixCase{"&File", DT_NOPREFIX, "&File", {}},
                                         TPrefixCase{"a&&b", DT_NOPREFIX, "a&&b", {}}));
// clang-format on

TEST(Layout, MarksFollowTheirCharacterIntoWrappedLines) {
  // Twenty pixels hold exactly two shown bytes, so the hidden ampersands must not count towards
  // the break. Marks restart with each line: the second b-word has 0, and "c&c" has 1.
  const std::vector<TTextLine> lines = LayoutText("aa &bb c&c", DT_WORDBREAK, 20, 80, kTenPerByte);
  ASSERT_EQ(Texts(lines), (std::vector<std::string>{"aa", "bb", "cc"}));
  EXPECT_TRUE(lines[0].Marked.empty());
  EXPECT_EQ(lines[1].Marked, (std::vector<std::size_t>{0}));
  EXPECT_EQ(lines[2].Marked, (std::vector<std::size_t>{1}));
}

struct TTabCase {
  const char* Text;
  // Distance between stops in pixels; 0 turns expansion off, and the tab is then measured like an
  // ordinary byte.
  int TabWidth;
  int Width;
};

class LayoutTabs : public testing::TestWithParam<TTabCase> {};

TEST_P(LayoutTabs, MoveToTheNextStop) {
  const TTabCase& c = GetParam();
  // For "a\tb" the text reaches 10, the tab moves to 80 and b ends at 90. Eight letters already
  // end at 80, so the tab goes on to 160 and the width is 170.
  EXPECT_EQ(TextLineWidth(c.Text, c.TabWidth, kTenPerByte), c.Width) << c.Text;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTabs,
                         testing::Values(TTabCase{"\tb", 80, 90},
                                         TTabCase{"a\tb", 80, 90},
                                         TTabCase{"abcdefg\tb", 80, 90},
                                         TTabCase{"abcdefgh\tb", 80, 170},  // at a stop: the next one
                                         TTabCase{"a\t\tb", 80, 170},
                                         TTabCase{"a\t", 80, 80},
                                         TTabCase{"a\tb", 0, 30}));  // not expanded: measured as is
// clang-format on

TEST(Layout, ExpandsTabsOnlyWhenAsked) {
  // The same text and tab width give 80 + 10 with the flag and 3 * 10 without it, so the flag
  // alone decides.
  EXPECT_EQ(LayoutText("a\tb", DT_EXPANDTABS, 1000, 80, kTenPerByte)[0].Width, 90);
  EXPECT_EQ(LayoutText("a\tb", 0, 1000, 80, kTenPerByte)[0].Width, 30);
}

TEST(Layout, WrapsWithTabsExpanded) {
  // "a\tb c" is 90 pixels to "b" and 110 to "c": a 100-pixel line breaks before "c".
  EXPECT_EQ(Texts(LayoutText("a\tb c", DT_WORDBREAK | DT_EXPANDTABS, 100, 80, kTenPerByte)),
            (std::vector<std::string>{"a\tb", "c"}));
}

}  // namespace
