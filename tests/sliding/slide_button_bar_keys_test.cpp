// The slide button bar's keyboard intents on a plain bar without a manager: taking the selection
// opens the bar, selecting a row frames it and reports it as the pointer would, and choosing or
// dropping the selection leaves the closing to the bar's own ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BarFixture.h"

namespace {

using Lines = std::vector<std::string>;
using Widths = std::vector<int>;

}  // namespace

TEST_F(TBarTest, KeyIntentsRaiseTheBarsOwnEventsAndLeaveTheMotionToItsTicks) {
  struct TCase {
    const char* Name;
    bool CloseOnClick;
    void (TSlideButtonBar::*Intent)();
    Lines Log;     // what the intent raised
    Widths After;  // widths after each tick until the bar rests
  };
  const TCase cases[] = {
      {"choosing with CloseOnClick snaps shut", true, &TSlideButtonBar::ChooseByKey, {"click 3"}, {25}},
      {"choosing without it slides shut", false, &TSlideButtonBar::ChooseByKey, {"click 3"}, {160, 120, 80, 40, 25}},
      {"dropping the selection chooses nothing", true, &TSlideButtonBar::DropKeySelection, {}, {160, 120, 80, 40, 25}},
  };
  TStringList hints;
  for (const char* h : {"handle", "one", "two", "three"}) hints.Add(h);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TSlideButtonBar* bar = MakeBar(8, 25, slbToRight, 300, 100);
    bar->StepOut = 200;
    bar->StepIn = 40;
    bar->CloseOnClick = c.CloseOnClick;
    bar->SetHints(hints);
    Lines log;
    bar->OnButtonMove = [&](TObject*, int i, TShiftState, int x, int y) {
      log.push_back("move " + std::to_string(i) + " " + std::to_string(x) + " " + std::to_string(y));
    };
    bar->OnButtonClick = [&](TObject*, int i) { log.push_back("click " + std::to_string(i)); };
    bar->OnButtonChange = [&](TObject*) { log.push_back("change"); };

    bar->TakeKeySelection();
    EXPECT_TRUE(bar->KeyFocused());
    EXPECT_TRUE(bar->WantOpen());
    EXPECT_EQ(bar->HotIndex(), 0);
    EXPECT_EQ(log, (Lines{"move 0 0 0"})) << "the handle selected, no frame drawn";
    EXPECT_EQ(WidthsOver(bar, 1), (Widths{200})) << "the selection opens the bar";

    log.clear();
    bar->SelectRowByKey(3);
    EXPECT_EQ(log, (Lines{"change", "move 3 75 0"}));
    EXPECT_EQ(bar->Hint, "three");
    EXPECT_EQ(PixelOf(bar, 75, 0), ColorToRGB(clBtnHighlight)) << "row 3 framed raised";

    log.clear();
    (bar->*c.Intent)();
    EXPECT_FALSE(bar->KeyFocused());
    EXPECT_FALSE(bar->WantOpen());
    EXPECT_EQ(log, c.Log);
    EXPECT_EQ(WidthsUntilRest(bar), c.After);
    bar->Free();
  }
}
