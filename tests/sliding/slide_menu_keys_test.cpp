// Driving a chain of slide menus with the manager's Alt hot keys: every key in the positions that
// matter (first and last rows, separators and disabled rows, one or two in a row, the first and
// last menus, a one-menu chain, Custom menus, an inactive menu), and how keyboard mode begins and
// ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagerFixture.h"
#include "controls/sliding/SlideKeyNav.h"

namespace {

using Lines = std::vector<std::string>;
constexpr std::uint16_t R = VK_RIGHT, L = VK_LEFT, U = VK_UP, D = VK_DOWN, Enter = VK_RETURN, End = VK_END;

}  // namespace

TEST_F(TManagerTest, HotKeysMoveTheSelectionAlongTheChain) {
  struct TCase {
    const char* Name;
    std::vector<std::uint16_t> Keys;
    bool KeyboardMode;
    int Focused;  // menu holding the selection, -1 for none
    int Row;      // its selected row
    Lines Log;    // clicks, and the last keyboard move if nothing came after it
  };
  // clang-format off
  const TCase cases[] = {
      {"Alt+Right begins with row 0 of the first menu", {R}, true, 0, 0, {"move 0 0"}},
      {"down moves one row", {R, D}, true, 0, 1, {"move 0 1"}},
      {"down skips a separator", {R, D, D}, true, 0, 3, {"move 0 3"}},
      {"down never stops on a disabled last row", {R, D, D, D}, true, 0, 3, {"move 0 3"}},
      {"down with only a disabled row below stays", {R, D, D, D, D}, true, 0, 3, {"move 0 3"}},
      {"up skips the separator back", {R, D, D, U}, true, 0, 1, {"move 0 1"}},
      {"up at row 0 stays and still reports the move", {R, U}, true, 0, 0, {"move 0 0"}},
      {"down passes two separators in a row", {R, R, R, D}, true, 2, 3, {"move 2 3"}},
      {"up passes them back to the face", {R, R, R, D, U}, true, 2, 0, {"move 2 0"}},
      {"down at the last row stays", {R, R, D, D, D, D, D, D}, true, 1, 4, {"move 1 4"}},
      {"right passes the selection on", {R, R}, true, 1, 0, {"move 1 0"}},
      {"right at the last menu stays", {R, R, R, R}, true, 2, 0, {"move 2 0"}},
      {"left passes it back", {R, R, R, L}, true, 1, 0, {"move 1 0"}},
      {"left from the first menu ends keyboard mode", {R, D, L}, false, -1, -1, {"move 0 1"}},
      {"enter chooses the row and ends", {R, R, D, D, Enter}, false, -1, -1, {"click 1 2"}},
      {"enter after trying the disabled row chooses the row before it", {R, D, D, D, Enter}, false, -1, -1, {"click 0 3"}},
      {"enter on row 0 chooses the face", {R, Enter}, false, -1, -1, {"click 0 0"}},
      {"end drops the selection", {R, D, End}, false, -1, -1, {"move 0 1"}},
      {"keys before Alt+Right do nothing", {D, U, L, Enter, End}, false, -1, -1, {}},
      {"Alt+Right again after the end", {R, End, R, D}, true, 0, 1, {"move 0 1"}},
  };
  // clang-format on
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Log.clear();
    for (std::uint16_t key : c.Keys) ASSERT_TRUE(HotKey(key));
    EXPECT_EQ(Man->KeyboardMode(), c.KeyboardMode);
    EXPECT_EQ(Focused(), c.Focused);
    if (c.Focused >= 0) {
      EXPECT_EQ(Menus[c.Focused]->HotIndex(), c.Row);
      EXPECT_TRUE(ChainShown());
      for (int m = 0; m < 3; ++m) EXPECT_EQ(Menus[m]->WantOpen(), m == c.Focused) << "menu " << m;
    } else {
      EXPECT_TRUE(ChainHidden());
    }
    // Only the clicks and the last move matter here.
    Lines seen;
    for (const std::string& line : Log)
      if (line.starts_with("click")) seen.push_back(line);
    if (!Log.empty() && Log.back().starts_with("move")) seen.push_back(Log.back());
    EXPECT_EQ(seen, c.Log);
    // Back to rest for the next case.
    if (Man->KeyboardMode()) HotKey(End);
  }
}

TEST_F(TManagerTest, SelectedMenuOpensAndTheOthersClose) {
  HotKey(R);
  EXPECT_TRUE(NextTick(Menus[0]));
  EXPECT_EQ(Menus[0]->Height(), Menus[0]->Bitmap().Height()) << "open in one tick";
  HotKey(R);
  NextTick(Menus[1]);
  EXPECT_EQ(Menus[1]->Height(), Menus[1]->Bitmap().Height());
  EXPECT_EQ(Menus[0]->Height(), 24) << "closed as the selection left it";
  // Enter with CloseOnClick snaps the chosen menu shut and the manager hides the chain.
  HotKey(D);
  HotKey(Enter);
  EXPECT_FALSE(Man->KeyboardMode());
  EXPECT_TRUE(ChainHidden());
}

TEST_F(TManagerTest, CustomMenusSkipNothingAndAnInactiveMenuHoldsTheSelectionShut) {
  Menus[0]->SetCustom(true);
  HotKey(R);
  HotKey(D);
  HotKey(D);
  EXPECT_EQ(Menus[0]->HotIndex(), 2) << "the separator row is selected";
  HotKey(End);
  Menus[1]->SetActive(false);
  Log.clear();
  FocusMenu(Menus[1]);
  EXPECT_TRUE(Menus[1]->KeyFocused());
  EXPECT_TRUE(Menus[1]->WantOpen());
  EXPECT_FALSE(Menus[1]->TimerRunning()) << "not opened";
  EXPECT_TRUE(Log.empty()) << "no event";
}

TEST_F(TManagerTest, OneMenuChainAndAChainWithoutMenus) {
  Menus[0]->SetMenuNext(nullptr);
  HotKey(R);
  HotKey(R);
  EXPECT_EQ(Focused(), 0) << "right at a one-menu chain stays";
  HotKey(End);
  // Without a first menu the hot keys only switch keyboard mode.
  Man->SetMenuFirst(nullptr);
  for (std::uint16_t key : {R, D, Enter}) HotKey(key);
  EXPECT_TRUE(Man->KeyboardMode()) << "Enter needs a menu to end keyboard mode";
  HotKey(End);
  EXPECT_FALSE(Man->KeyboardMode());
  EXPECT_EQ(Focused(), -1);
  // A key given straight to a chain that holds no selection only tells it to close.
  NavigateKey(nullptr, nullptr, VK_DOWN);
  NavigateKey(Menus[1], nullptr, VK_DOWN);
  EXPECT_EQ(Menus[1]->HotIndex(), -1);
}

TEST_F(TManagerTest, KeyboardModeMovesThePointerBelowTheManagersRightEnd) {
  Headless->SetCursorPos(700, 500);
  HotKey(R);
  const TPoint formOnScreen{30, 20};
  EXPECT_EQ(Headless->CursorPos(),
            (TPoint{formOnScreen.X + ManPlace.X + 48 - 16, formOnScreen.Y + ManPlace.Y + 24 + 16}));
}

TEST_F(TManagerTest, ThePointerEndsKeyboardMode) {
  struct TCase {
    const char* Name;
    bool Active;
    bool RestOnMenu;                 // the pointer rests on menu 2 (shown) when the key comes
    std::vector<const char*> Moves;  // "man", "menu1", "away"
    bool StillKeyboard;
  };
  const TCase cases[] = {
      {"onto a menu of the chain", true, false, {"menu1"}, false},
      {"onto the manager", true, false, {"man"}, false},
      {"onto the inactive manager", false, false, {"man"}, true},
      {"off the inactive manager", false, false, {"man", "away"}, false},
      {"off a menu it rested on", true, true, {"away"}, false},
      {"moves elsewhere on the window", true, false, {"away", "away"}, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    Man->SetActive(c.Active);
    if (c.RestOnMenu) {
      Man->ShowMenus();
      MoveTo(Menus[2], 5, 5);
    }
    HotKey(R);  // warping the pointer moves nothing on the headless screen
    ASSERT_TRUE(Man->KeyboardMode());
    for (const char* m : c.Moves) {
      const std::string move = m;
      if (move == "man") MoveTo(Man, 5, 5);
      if (move == "menu1") MoveTo(Menus[1], 5, 5);
      if (move == "away") MoveAway();
    }
    EXPECT_EQ(Man->KeyboardMode(), c.StillKeyboard);
    if (!c.StillKeyboard) {
      EXPECT_EQ(Focused(), -1) << "the selection went with it";
    }
    if (Man->KeyboardMode()) HotKey(End);
    MoveAway();
    if (c.Active) {
      // Whichever way keyboard mode ended, the chain folds away once its menus have closed.
      Elapse(40 * Man->Interval());
      EXPECT_TRUE(ChainHidden());
      EXPECT_FALSE(Man->TimerRunning()) << "the watch rests again";
    }
    Man->SetActive(true);
  }
}

TEST_F(TManagerTest, KeyboardModeIgnoresTheMenusMouseButtons) {
  MoveTo(Menus[0], 5, 5);
  NextTick(Menus[0]);
  HotKey(R);
  Log.clear();
  Press(Menus[0], 20, 30);
  Release(Menus[0], 20, 30);
  EXPECT_TRUE(Log.empty());
  EXPECT_TRUE(Man->KeyboardMode());
}

TEST_F(TManagerTest, MenuWhoseRowsAreAllDisabledKeepsTheSelectionOnItsFace) {
  TStringList lines;
  for (const char* line : {"Edit", "Cut|false", "Copy|false", "Paste|false", "Undo|false"}) lines.Add(line);
  Menus[1]->SetItems(lines);
  HotKey(R);
  HotKey(R);
  EXPECT_EQ(Menus[1]->HotIndex(), 0);
  for (std::uint16_t key : {D, D, U, D}) {
    HotKey(key);
    EXPECT_EQ(Menus[1]->HotIndex(), 0);
  }
  EXPECT_EQ(Focused(), 1);
  HotKey(Enter);
  EXPECT_EQ(Log.back(), "click 1 0") << "row 0 chosen by keyboard even so";
}

// A row disabled while it is selected is not chosen: Enter ends the selection without a click.
TEST_F(TManagerTest, EnterOnARowDisabledSinceItWasSelectedChoosesNothing) {
  HotKey(R);
  HotKey(R);
  HotKey(D);
  ASSERT_EQ(Menus[1]->HotIndex(), 1);
  TStringList lines;
  for (const char* line : {"Edit", "Cut|false", "Copy", "Paste", "Undo"}) lines.Add(line);
  Menus[1]->SetItems(lines);
  Log.clear();
  HotKey(Enter);
  EXPECT_FALSE(Man->KeyboardMode());
  EXPECT_EQ(Focused(), -1);
  for (const std::string& line : Log) EXPECT_FALSE(line.starts_with("click")) << line;
}
