#pragma once
// A slide menu manager on the headless form with a chain of three slide menus beside it, built
// before the form is shown as a design builds it. Rows are 24 lines; each menu opens in one tick.
//   menu 0: "File"  "New"  "-"     "Open"  "Save" (disabled)
//   menu 1: "Edit"  "Cut"  "Copy"  "Paste" "Undo"
//   menu 2: "View"  "-"    "-"     "Zoom"  "Full"
// Clicks and keyboard moves are logged as "click 0 3", "move 1 0".
#include <string>
#include <vector>

#include "BarFixture.h"
#include "controls/sliding/SlideMenu.h"
#include "controls/sliding/SlideMenuMan.h"

class TManagerTest : public TBarTest {
 protected:
  static constexpr TPoint ManPlace{10, 10};

  void SetUp() override {
    TBarTest::SetUp();
    Man = new TSlideMenuMan(Form);
    Man->SetParent(Form);
    Man->SetBounds(ManPlace.X, ManPlace.Y, 48, 24);
    Man->SetCaption("Menu");
    const char* rows[3][5] = {{"File", "New", "-", "Open", "Save|false"},
                              {"Edit", "Cut", "Copy", "Paste", "Undo"},
                              {"View", "-", "-", "Zoom", "Full"}};
    for (int m = 0; m < 3; ++m) {
      auto* menu = new TSlideMenu(Form);
      menu->SetBounds(100 + 130 * m, 10, 120, 24);
      menu->SetParent(Form);
      TStringList items;
      for (const char* r : rows[m]) items.Add(r);
      menu->SetItems(items);
      menu->SetButtonCount(5);
      menu->StepOut = 1000;
      menu->StepIn = 1000;
      menu->SetMenuManager(Man);
      menu->SetVisible(false);
      menu->OnButtonClick = [this, m](TObject*, int i) {
        Log.push_back("click " + std::to_string(m) + " " + std::to_string(i));
      };
      menu->OnButtonMove = [this, m](TObject*, int i, TShiftState, int, int) {
        Log.push_back("move " + std::to_string(m) + " " + std::to_string(i));
      };
      if (m > 0) {
        Menus[m - 1]->SetMenuNext(menu);
        menu->SetMenuPrior(Menus[m - 1]);
      }
      Menus.push_back(menu);
    }
    Man->SetMenuFirst(Menus[0]);
    Form->Show();
    Pump();
  }

  // Presses a system-wide hot key Alt+key and lets the loop handle it.
  bool HotKey(std::uint16_t key) {
    const bool registered = Headless->PressHotKey(key, MOD_ALT);
    Pump();
    return registered;
  }

  // Index of the menu holding the keyboard selection, -1 for none.
  int Focused() const {
    for (int m = 0; m < 3; ++m)
      if (Menus[m]->KeyFocused()) return m;
    return -1;
  }
  bool ChainShown() const { return Menus[0]->Visible() && Menus[1]->Visible() && Menus[2]->Visible(); }
  bool ChainHidden() const { return !Menus[0]->Visible() && !Menus[1]->Visible() && !Menus[2]->Visible(); }

  TSlideMenuMan* Man = nullptr;
  std::vector<TSlideMenu*> Menus;
  std::vector<std::string> Log;
};
