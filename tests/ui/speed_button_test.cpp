// Speed buttons through real clicks: groups release each other, AllowAllUp toggles, Down has
// changed before OnClick, and the face shows pressed and hovered states in its pixels.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/SpeedButton.h"
#include "tests/support/HeadlessUi.h"

namespace {

class SpeedButtonTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 400, 100);
    Form->SetColor(clWhite);
    Form->Show();
  }
  TSpeedButton* Button(int index, int group, bool allowAllUp = false) {
    auto* b = new TSpeedButton(Form);
    b->SetParent(Form);
    b->SetBounds(10 + index * 60, 10, 50, 50);
    b->GroupIndex = group;
    b->AllowAllUp = allowAllUp;
    b->SetFlat(true);
    b->OnClick = [this](TObject* s) {
      Clicks.push_back({static_cast<TSpeedButton*>(s), static_cast<TSpeedButton*>(s)->Down()});
    };
    return b;
  }
  void Click(TSpeedButton* b) { ClickAt(Form, b->Left() + 25, b->Top() + 25); }

  TForm* Form = nullptr;
  std::vector<std::pair<TSpeedButton*, bool>> Clicks;  // button and its Down seen by OnClick
};

TEST_F(SpeedButtonTest, ButtonsOfAGroupReleaseEachOther) {
  auto* pen = Button(0, 1);
  auto* fill = Button(1, 1);
  auto* line = Button(2, 1);
  auto* other = Button(3, 2);
  pen->SetDown(true);
  other->SetDown(true);
  Click(fill);
  EXPECT_EQ((std::vector<bool>{pen->Down(), fill->Down(), line->Down(), other->Down()}),
            (std::vector<bool>{false, true, false, true}));
  ASSERT_EQ(Clicks.size(), 1u);
  EXPECT_EQ(Clicks[0], (std::pair{fill, true}));  // Down already set when OnClick ran
  // Clicking the down button of a group without AllowAllUp leaves it down, and still clicks.
  Click(fill);
  EXPECT_TRUE(fill->Down());
  EXPECT_EQ(Clicks.size(), 2u);
  // Down := False is refused there, too.
  fill->SetDown(false);
  EXPECT_TRUE(fill->Down());
}

TEST_F(SpeedButtonTest, AllowAllUpTogglesAndUngroupedNeverStayDown) {
  auto* toggle = Button(0, 5, true);
  auto* plain = Button(1, 0);
  struct Step {
    TSpeedButton* button;
    bool downAfter;
  } steps[] = {{toggle, true}, {toggle, false}, {toggle, true}, {plain, false}};
  for (const Step& s : steps) {
    Click(s.button);
    EXPECT_EQ(s.button->Down(), s.downAfter);
    EXPECT_EQ(Clicks.back(), (std::pair{s.button, s.downAfter}));
  }
  toggle->SetDown(false);  // allowed with AllowAllUp
  EXPECT_FALSE(toggle->Down());
  plain->SetDown(true);  // a button outside any group cannot be down
  EXPECT_FALSE(plain->Down());
}

TEST_F(SpeedButtonTest, ReleaseOutsideDoesNotClickOrChangeDown) {
  auto* b = Button(0, 1);
  TWindowId w = Form->WindowId();
  Headless->MouseDown(w, 30, 30);
  Headless->MouseUp(w, 300, 30);
  Pump();
  EXPECT_FALSE(b->Down());
  EXPECT_TRUE(Clicks.empty());
}

TEST_F(SpeedButtonTest, FlatFaceShowsDownAndHover) {
  auto* b = Button(0, 1);
  Pump();
  TWindowId w = Form->WindowId();
  TColor upFace = Headless->SurfaceColor(w, 35, 35);
  EXPECT_EQ(upFace, clWhite);  // flat and up: the parent shows through
  Headless->MouseMove(w, 35, 35);
  Pump();
  EXPECT_NE(Headless->SurfaceColor(w, 59, 59), clWhite);  // the shadowed edge of the hovered face
  b->SetDown(true);
  Pump();
  TColor downFace = Headless->SurfaceColor(w, 35, 35);
  EXPECT_NE(downFace, clWhite);
  EXPECT_LT(GetRValue(downFace) + GetGValue(downFace) + GetBValue(downFace), 3 * 0xC0);  // darker
}

TEST_F(SpeedButtonTest, GlyphIsCentredWithItsTransparentColourLeftOut) {
  auto* b = Button(0, 0);
  TBitmap glyph(10, 10);
  glyph.Canvas().Brush.Color = clFuchsia;  // bottom-left pixel: the transparent colour
  glyph.Canvas().FillRect({0, 0, 10, 10});
  glyph.Canvas().Brush.Color = clBlue;
  glyph.Canvas().FillRect({4, 4, 6, 6});
  b->SetGlyph(glyph);
  Pump();
  TWindowId w = Form->WindowId();
  EXPECT_EQ(Headless->SurfaceColor(w, 10 + 24, 10 + 24), clBlue);  // centre of the 50 x 50 face
  EXPECT_EQ(Headless->SurfaceColor(w, 10 + 21, 10 + 21), clWhite);
}

}  // namespace
