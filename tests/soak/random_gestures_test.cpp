// A fixed-seed soak: thousands of random gestures with both mouse buttons over the whole main
// window (drawing area, every tool, width and mode button, the palette, undo and clear), picture
// gallery commands, stray keys and time passing so that background saves run in between. Run
// under AddressSanitizer it finds memory faults and leaks that single-case tests do not reach.
// At the end the close must have written exactly the drawing on screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "pictures/FSplit.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Canvas.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TempFolder.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub.h"

namespace {

class TRandomGestures {
 public:
  TRandomGestures(THeadlessBackend& backend, unsigned seed) : FBackend(backend), FRandom(seed) {}

  void Step() {
    const int what = Pick(0, 99);
    if (what < 45)
      Gesture();
    else if (what < 65)
      ClickButton();
    else if (what < 75)
      ClickPalette();
    else if (what < 80)
      Gallery();
    else if (what < 85)
      StrayKey();
    else
      Elapse(Pick(0, 1) ? Pick(1, 200) : Pick(500, 3500));
  }

  unsigned Steps() const { return FSteps; }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(FRandom); }
  TMouseButton Button() { return Pick(0, 3) == 0 ? mbRight : mbLeft; }
  TWindowId Window() const { return FormTikoDaub->WindowId(); }
  void Pump() { Application->ProcessMessages(); }

  // A point of a control in window coordinates, now and then a little outside it.
  TPoint PointIn(TControl* control, int margin) {
    const TPoint origin = control->FormOrigin();
    return {origin.X + Pick(-margin, control->Width() + margin), origin.Y + Pick(-margin, control->Height() + margin)};
  }

  void Gesture() {
    TPaintBox* box = FormTikoDaub->PaintBox();
    const TMouseButton button = Button();
    TPoint p = PointIn(box, 20);
    FBackend.MouseMove(Window(), p.X, p.Y);
    FBackend.MouseDown(Window(), p.X, p.Y, button);
    Pump();
    const int moves = Pick(0, 40);
    for (int i = 0; i < moves; ++i) {
      // Mostly short hops, as a hand moves; sometimes a jump across the window.
      if (Pick(0, 9) == 0) {
        p = PointIn(box, 60);
      } else {
        p.X += Pick(-30, 30);
        p.Y += Pick(-30, 30);
      }
      FBackend.MouseMove(Window(), p.X, p.Y);
      if (Pick(0, 30) == 0) {  // the other button pressed and released meanwhile
        const TMouseButton other = button == mbLeft ? mbRight : mbLeft;
        FBackend.MouseDown(Window(), p.X, p.Y, other);
        FBackend.MouseUp(Window(), p.X, p.Y, other);
      }
      if (Pick(0, 3) == 0) FBackend.AdvanceTime(Pick(1, 40));
      Pump();
    }
    FBackend.MouseUp(Window(), p.X, p.Y, button);
    Pump();
  }

  void ClickButton() {
    std::vector<TSpeedButton*> buttons;
    for (int i = 0; i < FormTikoDaub->ComponentCount(); ++i)
      if (auto* button = dynamic_cast<TSpeedButton*>(FormTikoDaub->Components(i))) buttons.push_back(button);
    ASSERT_FALSE(buttons.empty());
    TSpeedButton* button = buttons[static_cast<std::size_t>(Pick(0, static_cast<int>(buttons.size()) - 1))];
    // The chooser buttons open a modal window, which this driver cannot answer from outside
    // its loop; everything else is clicked.
    if (button == FormTikoDaub->BtnClips() || button == FormTikoDaub->BtnBmps()) return;
    Click(PointIn(button, 0), Button());
  }

  void ClickPalette() { Click(PointIn(FormTikoDaub->PaintBoxColors(), 5), Button()); }

  void Click(TPoint p, TMouseButton button) {
    FBackend.MouseMove(Window(), p.X, p.Y);
    FBackend.MouseDown(Window(), p.X, p.Y, button);
    FBackend.MouseUp(Window(), p.X, p.Y, button);
    Pump();
  }

  // The picture menu's rows as the menu reports them: the face, store, store as new, the slots,
  // and a row past the end.
  void Gallery() {
    FormTikoDaub->SlideMenuPictButtonClick(nullptr, Pick(0, 8));
    Pump();
  }

  void StrayKey() {
    static const std::uint16_t keys[] = {VK_ESCAPE, 'A', ' ', VK_F4, VK_RETURN};
    static const TShiftState shifts[] = {0, ssAlt, ssCtrl, ssAlt | ssCtrl};
    FBackend.KeyDown(Window(), keys[Pick(0, 4)], shifts[Pick(0, 3)]);
    Pump();
  }

  void Elapse(int ms) {
    for (int done = 0; done < ms; done += 50) {
      FBackend.AdvanceTime(50);
      Pump();
    }
  }

  THeadlessBackend& FBackend;
  std::mt19937 FRandom;
  unsigned FSteps = 0;
};

// How many steps: a fixed number, so the run is the same every time (TD_SOAK_STEPS overrides).
int SoakSteps() {
  const char* steps = std::getenv("TD_SOAK_STEPS");
  return steps ? std::atoi(steps) : 4000;
}

TEST(Soak, RandomGesturesOverTheWholeWindowLeaveTheDrawingSavedWhole) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "Images");
  SetProgramFolderForTesting(folder.Path());
  auto owned = std::make_unique<THeadlessBackend>(1024, 768);
  THeadlessBackend& backend = *owned;
  backend.AutoAdvance = false;
  Application->Initialize(std::move(owned));
  std::vector<std::string> errors;
  Application->OnException = [&](TObject*, const std::exception& e) { errors.push_back(e.what()); };

  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();
  Application->CreateForm(FormTikoDaub);
  FormTikoDaub->Show();
  for (int i = 0; i < 100 && !FormTikoDaub->Enabled(); ++i) {  // the splash goes by itself
    backend.AdvanceTime(100);
    Application->ProcessMessages();
  }
  ASSERT_TRUE(FormTikoDaub->Enabled());

  TRandomGestures driver(backend, 20261215);
  const int steps = SoakSteps();
  for (int i = 0; i < steps && errors.empty(); ++i) {
    driver.Step();
    ASSERT_FALSE(Application->Terminated()) << "step " << i;
    ASSERT_EQ(FormTikoDaub->DrawBitmap()->Width(), FormTikoDaub->UndoBitmap()->Width()) << "step " << i;
  }
  EXPECT_TRUE(errors.empty()) << errors.front();

  // The close writes exactly what is drawn.
  TBitmap drawn;
  drawn.Assign(*FormTikoDaub->DrawBitmap());
  backend.KeyDown(FormTikoDaub->WindowId(), VK_ESCAPE, ssShift);
  Application->ProcessMessages();
  ASSERT_TRUE(Application->Terminated());
  TBitmap saved;
  saved.LoadFromFile(folder / "Picture.bmp");
  ASSERT_EQ(saved.Width(), drawn.Width());
  ASSERT_EQ(saved.Height(), drawn.Height());
  int differing = 0;
  for (int y = 0; y < drawn.Height(); ++y)
    for (int x = 0; x < drawn.Width(); ++x)
      differing += (saved.ScanLine(y)[x] & 0xFFFFFF) != (drawn.ScanLine(y)[x] & 0xFFFFFF);
  EXPECT_EQ(differing, 0);

  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormSplit = nullptr;
  SetProgramFolderForTesting("");
}

}  // namespace
