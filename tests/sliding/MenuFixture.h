#pragma once
// A slide menu set up like the picture menu in the top-right corner of the main window: 92 x 58
// closed, eight rows of 58 lines, opening downwards by 80 lines a tick and closing by 40, a red
// frame round the checked row's picture, captions without background, ten items showing pictures
// 0 to 9 (item 3 checked), each picture a plain colour of its own. Events are logged as text.
#include <string>
#include <vector>

#include "controls/sliding/SlideMenu.h"
#include "tests/sliding/SlidingFixture.h"

class SlideMenuTest : public SlidingTest {
 protected:
  static constexpr int MenuLeft = ScreenWidth - 92;
  static constexpr int Row = 58;

  // The colour of picture k of the image list.
  static TColor PictureColor(int k) { return static_cast<TColor>(0x102030 + 0x0B0905 * k); }

  void SetUp() override {
    SlidingTest::SetUp();
    Images = new TCustomImageList(Form, 68, 54);
    for (int k = 0; k < 10; ++k) {
      TBitmap picture(68, 54);
      picture.Canvas().Brush.Color = PictureColor(k);
      picture.Canvas().FillRect(picture.BoundsRect());
      Images->Add(picture);
    }
  }

  static TStringList GalleryLines() {
    TStringList lines;
    for (int k = 0; k < 10; ++k)
      lines.Add(std::string(" | True | ") + (k == 3 ? "True" : "False") + " | " + std::to_string(k));
    return lines;
  }

  // Made before the form is shown, as a design makes it.
  TSlideMenu* MakeGalleryMenu() {
    auto* m = new TSlideMenu(Form);
    // Sized before it gets its window (on a shown form, that is at parenting): the height then is
    // the row height.
    m->SetBounds(MenuLeft, 0, 92, 58);
    m->SetParent(Form);
    m->SetButtonCount(8);
    m->StepOut = 80;
    m->StepIn = 40;
    m->SetInterval(50);
    m->CloseOnClick = false;
    m->CheckRect = true;
    m->SetTextTransparent(true);
    m->SetImageList(Images);
    m->SetBevelWidth(1);
    m->BtnOffSet = 1;
    m->SetItems(GalleryLines());
    Log(m);
    return m;
  }

  void Log(TSlideMenu* m) {
    m->OnButtonDown = [this](TObject*, int i, TMouseButton, TShiftState, int, int) {
      Events.push_back("down " + std::to_string(i));
    };
    m->OnButtonUp = [this](TObject*, int i, TMouseButton, TShiftState, int, int) {
      Events.push_back("up " + std::to_string(i));
    };
    m->OnButtonClick = [this](TObject*, int i) { Events.push_back("click " + std::to_string(i)); };
    m->OnButtonChange = [this](TObject*) { Events.push_back("change"); };
    m->OnSlideOpen = [this](TObject*) { Events.push_back("open"); };
  }

  // Moves onto the menu's face and lets it open fully.
  void OpenMenu(TSlideMenu* m) {
    MoveTo(m->Left() + m->Width() / 2, m->Top() + (m->Direction == slbToUp ? m->Height() - 5 : 5));
    for (int i = 0; i < 40 && m->Height() < m->Bitmap().Height(); ++i) Ticks(m, 1);
    Events.clear();
  }

  TCustomImageList* Images = nullptr;
  std::vector<std::string> Events;
};
