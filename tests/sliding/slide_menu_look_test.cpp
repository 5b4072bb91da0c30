// The slide menu's look beyond the picture menu: the check dot, captions on the pattern without a
// background, the width following the captions, menus packed edge to edge, and links to an image
// list or a pattern holder that go away.
#include <gtest/gtest.h>

#include "controls/decor/PatternHolder.h"
#include "tests/sliding/MenuFixture.h"

namespace {

class SlideMenuLookTest : public SlideMenuTest {
 protected:
  TSlideMenu* MakeTextMenu(std::initializer_list<const char*> lines, int left = 10, int rows = 6) {
    auto* m = new TSlideMenu(Form);
    m->SetBounds(left, 10, 120, 30);
    m->SetParent(Form);
    m->SetButtonCount(rows);
    TStringList items;
    for (const char* l : lines) items.Add(l);
    m->SetItems(items);
    return m;
  }
  static TColor Pic(TSlideMenu* m, int x, int y) { return m->Bitmap().Canvas().Pixels(x, y); }
};

// Without an image list a checked row gets a black dot at the left, in the box (1, Ym - 4) to
// (9, Ym + 4): filled on a solid brush, only its outline when captions are transparent.
TEST_F(SlideMenuLookTest, CheckDotFilledOrOutlined) {
  for (bool transparent : {false, true}) {
    SCOPED_TRACE(transparent);
    TSlideMenu* m = MakeTextMenu({"Face", "Checked | True | True"});
    m->CheckRect = true;  // no image list: still the dot
    m->SetTextTransparent(transparent);
    Show();
    const int ym = 30 + 15;
    EXPECT_EQ(Pic(m, 1, ym), clBlack);
    EXPECT_EQ(Pic(m, 5, ym - 4), clBlack);
    EXPECT_EQ(Pic(m, 5, ym), transparent ? ColorToRGB(clBtnFace) : clBlack);
    EXPECT_NE(Pic(m, 5, 15), clBlack);  // the face row is not checked
    m->Free();
  }
}

// On a pattern background, transparent captions leave the pattern around their letters, also on
// the rows after a checked one; solid captions sit on the menu's colour.
TEST_F(SlideMenuLookTest, TransparentCaptionsKeepThePatternAroundThem) {
  auto* holder = new TPatternHolder(Form);
  for (bool transparent : {true, false}) {
    SCOPED_TRACE(transparent);
    TSlideMenu* m = MakeTextMenu({"Face", "_ | True | True", "_", "_"});
    m->SetPatternHolder(holder);
    m->SetTextTransparent(transparent);
    Show();
    const int textTop = (m->Font().Height + 30) / 2;
    TBitmap withText;
    withText.Assign(m->Bitmap());
    TStringList blank;
    for (int i = 0; i < 4; ++i) blank.Add(i == 1 ? " | True | True" : "");
    m->SetItems(blank);
    Pump();
    for (int row : {2, 3}) {
      const TPoint p{m->TextLeft(), row * 30 + textTop};  // the caption's top-left: no ink there
      const TColor shown = withText.Canvas().Pixels(p.X, p.Y);
      if (transparent)
        EXPECT_EQ(shown, Pic(m, p.X, p.Y)) << "row " << row;
      else
        EXPECT_EQ(shown, ColorToRGB(m->Color())) << "row " << row;
    }
    m->Free();
  }
}

TEST_F(SlideMenuLookTest, AutoSizeFollowsTheCaptionsShownWithAFloorOf50) {
  TCanvas measure;
  const std::string longCaption = "A much longer caption";
  {
    TSlideMenu* m = MakeTextMenu({"a", "bb", "-"});
    m->AutoSize = true;
    Show();
    EXPECT_EQ(m->Width(), 50);
    EXPECT_EQ(m->Bitmap().Width(), 50);
    m->Free();
  }
  {
    TSlideMenu* m = MakeTextMenu({"a", "A much longer caption"});
    m->AutoSize = true;  // a plain setting: it shows at the next rebuild of the picture
    Show();
    EXPECT_EQ(m->Width(), 120);
    m->UpdateItems();
    measure.Font = m->Font();
    EXPECT_EQ(m->Width(), 20 + measure.TextWidth(longCaption));
    m->Free();
  }
  {
    // Beyond the rows shown, a long caption does not count; with an image list the text starts later.
    TSlideMenu* m = MakeTextMenu({"a", "b", "A much longer caption"}, 10, 2);
    m->AutoSize = true;
    m->SetImageList(Images);  // rebuilds
    Show();
    EXPECT_EQ(m->Width(), std::max(50, 20 + 68 * 4 / 3 + measure.TextWidth("b")));
    m->Free();
  }
}

TEST_F(SlideMenuLookTest, MenusOfAChainStayPackedEdgeToEdgeAndALoopEnds) {
  TSlideMenu* first = MakeTextMenu({"a"}, 10);
  TSlideMenu* second = MakeTextMenu({"b"}, 300);
  TSlideMenu* third = MakeTextMenu({"c"}, 500);
  first->SetMenuNext(second);
  second->SetMenuNext(third);
  first->AutoSize = true;
  second->AutoSize = true;
  Show();
  second->UpdateItems();
  first->UpdateItems();
  EXPECT_EQ(first->Left(), 10);
  EXPECT_EQ(first->Width(), 50);
  EXPECT_EQ(second->Left(), 60);
  EXPECT_EQ(third->Left(), 110);
  // A chain that comes back to its start has no packed order, but aligning it must end.
  third->SetMenuNext(first);
  for (TSlideMenu* m : {first, second, third}) m->UpdateItems();
  Pump();
}

TEST_F(SlideMenuLookTest, ImageListAndPatternHolderGoingAwayAreForgotten) {
  TSlideMenu* m = MakeGalleryMenu();
  auto* holder = new TPatternHolder(Form);
  m->SetPatternHolder(holder);
  Show();
  ASSERT_EQ(Pic(m, 20, 3 * Row + 20), PictureColor(3));
  Images->Free();
  Images = nullptr;
  holder->Free();
  EXPECT_EQ(m->ImageList(), nullptr);
  EXPECT_EQ(m->PatternHolder(), nullptr);
  Pump();
  // Rebuilt at once on plain colour, without pictures; the check mark falls back to the dot.
  EXPECT_EQ(Pic(m, 20, 3 * Row + 20), ColorToRGB(clBtnFace));
  EXPECT_EQ(Pic(m, 1, 3 * Row + 29), clBlack);
  EXPECT_EQ(m->TextLeft(), 10);
}

}  // namespace
