/*
 * Exercises a list of strings through edits, bad indices, copying and conversion from and to text,
 * mostly by comparing its whole contents with the expected lines.
 */
#include "platform/system/StringList.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

std::vector<std::string> LinesOf(const TStringList& list) { return list.Lines(); }

TEST(StringList, EditsKeepOrderAndDuplicates) {
  TStringList list;
  EXPECT_EQ(list.Add("b"), 0);
  EXPECT_EQ(list.Add("a"), 1);
  EXPECT_EQ(list.Add("b"), 2);
  list.Insert(0, "first");
  list.Insert(list.Count(), "last");
  // The list is now first, b, a, b, last, so index 2 removes "a".
  list.Delete(2);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{"first", "b", "b", "last"}));
  EXPECT_EQ(list.IndexOf("b"), 1);
  EXPECT_EQ(list.IndexOf("B"), -1);
  list[1] = "changed";
  EXPECT_EQ(list.Strings(1), "changed");
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, BadIndicesRaise) {
  TStringList list;
  list.Add("x");
  EXPECT_THROW(list[1], std::out_of_range);
  EXPECT_THROW(list[-1], std::out_of_range);
  EXPECT_THROW(list.Delete(1), std::out_of_range);
  EXPECT_THROW(list.Insert(2, "y"), std::out_of_range);
  EXPECT_EQ(list.Count(), 1);
}

TEST(StringList, AssignCopiesAndAddStringsAppends) {
  TStringList a, b;
  a.Add("1");
  a.Add("2");
  b.Add("old");
  b.Assign(a);
  a[0] = "changed";
  EXPECT_EQ(LinesOf(b), (std::vector<std::string>{"1", "2"}));
  // Appending a list to itself must stop at the two lines it had at the start.
  b.AddStrings(b);
  EXPECT_EQ(LinesOf(b), (std::vector<std::string>{"1", "2", "1", "2"}));
  b.AddStrings(a);
  EXPECT_EQ(b.Count(), 6);
  EXPECT_EQ(b[4], "changed");
}

TEST(StringList, TextSplitsAtEveryKindOfLineBreak) {
  struct TCase {
    std::string Text;
    std::vector<std::string> Lines;
  };
  // A final break ends its line without starting another, so "a\r\n\r\n" gives "a" and one empty
  // line.
  const TCase cases[] = {
      {"", {}},
      {"one", {"one"}},
      {"one\n", {"one"}},
      {"one\ntwo", {"one", "two"}},
      {"one\r\ntwo\r\n", {"one", "two"}},
      {"one\rtwo", {"one", "two"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {"a\r\n\r\n", {"a", ""}},
  };
  for (const TCase& c : cases) {
    TStringList list;
    // This line must vanish, even when the new text is empty.
    list.Add("stale");
    list.SetText(c.Text);
    EXPECT_EQ(LinesOf(list), c.Lines) << c.Text;
  }
  TStringList list;
  list.SetText("x\r\ny");
  EXPECT_EQ(list.Text(), "x\ny\n");
}

}  // namespace
