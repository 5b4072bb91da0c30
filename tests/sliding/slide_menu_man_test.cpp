// The slide menu manager with the pointer: the chain shown on entry and hidden by the watch one
// tick after the pointer left and every bar has closed, a click snapping the chain away, Active,
// a disabled manager, safety when things go during the hiding waits, its hot keys' registration,
// and the face's layout of glyph and caption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagerFixture.h"

namespace {

struct TShowLog {
  std::vector<std::string> Lines;
  void Attach(TSlideMenuMan* man) {
    man->OnShowMenu = [this](TObject*) { Lines.push_back("show"); };
    man->OnHideMenu = [this](TObject*) { Lines.push_back("hide"); };
  }
};

}  // namespace

TEST_F(TManagerTest, ChainShowsOnEntryAndHidesOneTickAfterThePointerLeft) {
  TShowLog log;
  log.Attach(Man);
  MoveTo(Man, 5, 5);
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"show"}));
  EXPECT_TRUE(ChainShown());
  EXPECT_FALSE(Man->TimerRunning()) << "the watch rests while the pointer is on the manager";
  MoveAway();
  EXPECT_TRUE(Man->TimerRunning());
  ASSERT_TRUE(NextTick(Man));
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"show", "hide"}));
  EXPECT_TRUE(ChainHidden());
  EXPECT_FALSE(Man->TimerRunning());
}

TEST_F(TManagerTest, ChainStaysWhileAMenuIsOpenAndGoesOneTickAfterItClosed) {
  for (TSlideMenu* m : Menus) m->StepIn = 40;  // closing takes a few ticks
  MoveTo(Man, 5, 5);
  MoveTo(Menus[0], 5, 5);  // off the manager onto the first menu
  NextTick(Menus[0]);
  ASSERT_EQ(Menus[0]->Height(), Menus[0]->Bitmap().Height());
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(NextTick(Man));
  EXPECT_TRUE(ChainShown()) << "the watch waits while the menu is open";
  MoveAway();
  int ticks = 0;
  while (Menus[0]->TimerRunning() && ticks < 20) {
    NextTick(Menus[0]);
    ++ticks;
    if (Menus[0]->TimerRunning()) {
      EXPECT_TRUE(ChainShown()) << "still closing";
    }
  }
  EXPECT_GT(ticks, 1);
  EXPECT_TRUE(ChainShown()) << "the menu has just closed";
  ASSERT_TRUE(NextTick(Man));
  EXPECT_TRUE(ChainHidden());
}

TEST_F(TManagerTest, ClickThatSnapsAMenuShutHidesTheChainAtThatMenusNextTick) {
  MoveTo(Man, 5, 5);
  MoveTo(Menus[1], 5, 5);
  NextTick(Menus[1]);
  MoveTo(Menus[1], 20, 24 * 2 + 5);
  Press(Menus[1], 20, 24 * 2 + 5);
  Release(Menus[1], 20, 24 * 2 + 5);
  EXPECT_EQ(Log.back(), "click 1 2");
  EXPECT_TRUE(ChainShown());
  NextTick(Menus[1]);
  EXPECT_TRUE(ChainHidden());
  EXPECT_EQ(Menus[1]->Height(), 24);
}

TEST_F(TManagerTest, InactiveManagerKeepsTheChainShown) {
  TShowLog log;
  log.Attach(Man);
  Man->SetActive(false);
  EXPECT_TRUE(ChainShown());
  MoveTo(Man, 5, 5);
  MoveAway();
  for (int i = 0; i < 3; ++i) NextTick(Man);
  EXPECT_TRUE(ChainShown()) << "the watch's ticks do nothing";
  Man->SetActive(false);  // unchanged: nothing happens
  Man->SetActive(true);
  EXPECT_TRUE(ChainHidden());
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"show", "hide"}));
}

TEST_F(TManagerTest, DisabledManagerNeitherShowsNorHidesButHotKeysStillWork) {
  TShowLog log;
  log.Attach(Man);
  Man->SetEnabled(false);
  Man->ShowMenus();
  EXPECT_TRUE(ChainHidden());
  Man->SetEnabled(true);
  Man->ShowMenus();
  Man->SetEnabled(false);
  Man->HideMenus();
  EXPECT_TRUE(ChainShown());
  EXPECT_EQ(log.Lines, (std::vector<std::string>{"show"}));
  HotKey(VK_RIGHT);
  EXPECT_TRUE(Man->KeyboardMode());
  HotKey(VK_END);
  EXPECT_FALSE(Man->KeyboardMode());
}

// Anything may run while the chain hides (the waits let messages through): a menu or the manager
// itself going then must be survived.
TEST_F(TManagerTest, DestroyedDuringTheHidingWaits) {
  for (int victim = 0; victim < 2; ++victim) {
    SCOPED_TRACE(victim == 0 ? "the middle menu" : "the manager");
    if (!Man) break;
    Man->ShowMenus();
    TSlideMenuMan* man = Man;
    if (victim == 0)
      Application->Post([this] { Menus[1]->Free(); });
    else
      Application->Post([man] { man->Free(); });
    man->HideMenus();
    if (victim == 0) {
      Menus.erase(Menus.begin() + 1);
      EXPECT_EQ(Menus[0]->MenuNext(), nullptr);
      EXPECT_FALSE(Menus[0]->Visible());
      EXPECT_TRUE(Man->Enabled());
    }
  }
  for (TSlideMenu* m : Menus) EXPECT_EQ(m->MenuManager(), nullptr) << "the manager went";
  Man = nullptr;
}

TEST_F(TManagerTest, HotKeysRegisterWithTheWindowAndGoWithIt) {
  for (int n = 1; n <= TSlideMenuMan::HotKeyCount; ++n) EXPECT_TRUE(Man->HotKeyRegistered(n)) << n;
  EXPECT_EQ(Headless->HotKeys().size(), 6u);
  Man->Free();
  Man = nullptr;
  EXPECT_TRUE(Headless->HotKeys().empty()) << "all six released";
}

TEST_F(TManagerTest, HotKeyHeldElsewhereIsAbsentAndTheOthersWork) {
  // A second manager, made after another program took Alt+Left and Alt+Enter.
  Man->Free();
  ASSERT_TRUE(Headless->RegisterHotKey(900, MOD_ALT, VK_LEFT));
  ASSERT_TRUE(Headless->RegisterHotKey(901, MOD_ALT, VK_RETURN));
  TForm* other = new TForm(Application);
  Man = new TSlideMenuMan(other);
  Man->SetParent(other);
  Man->SetMenuFirst(Menus[0]);
  for (TSlideMenu* m : Menus) m->SetMenuManager(Man);
  other->Show();
  Pump();
  const bool expected[] = {false, true, false, true, true, true, false};
  for (int n = 1; n <= TSlideMenuMan::HotKeyCount; ++n) EXPECT_EQ(Man->HotKeyRegistered(n), expected[n]) << n;
  HotKey(VK_RIGHT);
  HotKey(VK_DOWN);
  EXPECT_EQ(Menus[0]->HotIndex(), 1);
  HotKey(VK_LEFT);  // goes to the other program
  EXPECT_TRUE(Man->KeyboardMode());
  HotKey(VK_END);
  EXPECT_FALSE(Man->KeyboardMode());
  other->Free();
  Man = nullptr;
  EXPECT_EQ(Headless->HotKeys().size(), 2u) << "only the other program's keys remain";
}

TEST_F(TManagerTest, FacePlacesGlyphAndCaption) {
  struct TCase {
    const char* Name;
    int GlyphWidth;  // 0 for none
    std::string Caption;
    int GlyphLeft;  // expected, -1 for none
    int TextFrom;   // caption ink starts at this column or just after, -1 for none
  };
  const TCase cases[] = {
      {"glyph and caption", 16, "Go", 8, 34},
      {"glyph alone is centred", 16, "", 16, -1},
      {"wide glyph alone", 30, "", 9, -1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TBitmap glyph;
    if (c.GlyphWidth) {
      glyph.SetSize(c.GlyphWidth, 10);
      glyph.Canvas().Brush.Color = clRed;
      glyph.Canvas().FillRect(glyph.BoundsRect());
    }
    Man->SetBounds(ManPlace.X, ManPlace.Y, 48, 24);
    Man->SetFont(TFont{"Arial", -11, clBlue, 0});
    Man->SetCaption(c.Caption);
    Man->SetGlyph(glyph);
    Pump();
    int glyphLeft = -1, textLeft = -1;
    for (int x = 0; x < 48; ++x)
      for (int y = 0; y < 24; ++y) {
        const TColor p = PixelOf(Man, x, y);
        if (p == clRed && glyphLeft < 0) glyphLeft = x;
        if (p != clRed && p != ColorToRGB(clBtnFace) && p != ColorToRGB(clBtnHighlight) &&
            p != ColorToRGB(clBtnShadow) && textLeft < 0 && x > 0 && x < 47 && y > 0 && y < 23)
          textLeft = x;
      }
    EXPECT_EQ(glyphLeft, c.GlyphLeft);
    if (c.TextFrom < 0) {
      EXPECT_EQ(textLeft, -1);
    } else {
      EXPECT_GE(textLeft, c.TextFrom);
      EXPECT_LE(textLeft, c.TextFrom + 2);
    }
    EXPECT_EQ(PixelOf(Man, 0, 0), ColorToRGB(clBtnHighlight)) << "the bevel";
    EXPECT_EQ(PixelOf(Man, 47, 23), ColorToRGB(clBtnShadow));
  }
}
