// The start-up order: the splash first, the main window shown locked, and one second after its
// show handler the splash closes, frees itself and unlocks the main window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "controls/decor/Label3D.h"
#include "pictures/FSplit.h"
#include "pictures/PictureStore.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "tests/workspace/main_window_support.h"

namespace {

class TStartupOrderTest : public TMainWindowTest {
 protected:
  bool SplashAlive() const {
    const auto& forms = Application->Forms();
    return std::any_of(forms.begin(), forms.end(), [](TForm* f) { return f->Name == "FormSplit"; });
  }
  void Wait(std::uint64_t ms) {
    Backend().AdvanceTime(ms);
    Pump();
  }
};

TEST_F(TStartupOrderTest, SplashUnlocksTheMainWindowOneSecondAfterItsShowHandler) {
  CreateSplash();
  const TWindowId splash = FormSplit->WindowId();
  ASSERT_NE(splash, 0u);
  EXPECT_TRUE(Backend().Window(splash)->Visible);
  EXPECT_TRUE(Backend().Window(splash)->Params.StayOnTop);
  // The splash is painted before the main window exists.
  EXPECT_FALSE(Backend().Window(splash)->Presented.empty());

  CreateMainWindow();
  EXPECT_EQ(Application->MainForm(), FormTikoDaub);
  EXPECT_FALSE(FormSplit->Timer->Enabled());
  // Slow start-up work before showing does not count towards the splash's second.
  Wait(5000);
  EXPECT_TRUE(SplashAlive());

  ShowMainWindow();
  EXPECT_TRUE(FormSplit->Timer->Enabled());
  EXPECT_FALSE(FormTikoDaub->Enabled());
  // From the moment the main window shows, the splash is drawn inside it: above it on every
  // desktop, whatever a window manager does with windows.
  EXPECT_EQ(FormSplit->Host(), FormTikoDaub);
  EXPECT_EQ(Backend().Window(splash), nullptr);
  EXPECT_EQ(Backend().Windows(), std::vector<TWindowId>{MainWindowId()});
  const TPoint middle{FormSplit->Width() / 2, FormSplit->Height() / 2};
  const TPoint onScreen{FormSplit->HostOffset().X + middle.X, FormSplit->HostOffset().Y + middle.Y};
  EXPECT_EQ(Backend().SurfaceColor(MainWindowId(), onScreen.X, onScreen.Y),
            FormSplit->Backing().Canvas().Pixels(middle.X, middle.Y));
  Wait(999);
  EXPECT_TRUE(SplashAlive());
  EXPECT_FALSE(FormTikoDaub->Enabled());

  Wait(1);
  EXPECT_TRUE(FormTikoDaub->Enabled());
  Pump();  // the splash is freed once its close has been handled
  EXPECT_FALSE(SplashAlive());
  EXPECT_EQ(Backend().Window(splash), nullptr);
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(TStartupOrderTest, LockedMainWindowTakesNoMouseOrKeys) {
  CreateSplash();
  CreateMainWindow();
  ShowMainWindow();
  Click(FormTikoDaub->BtnGum());
  EXPECT_TRUE(FormTikoDaub->BtnPen()->Down());
  PressKey(VK_ESCAPE, ssShift);
  EXPECT_FALSE(Application->Terminated());

  Wait(1000);
  ASSERT_TRUE(FormTikoDaub->Enabled());
  Click(FormTikoDaub->BtnGum());
  EXPECT_TRUE(FormTikoDaub->BtnGum()->Down());
}

// A returning user's folder: a red drawing and a slot picture whose thumbnail has not been made.
class TStartPicturesTest : public TStartupOrderTest {
 protected:
  void SetUp() override {
    TStartupOrderTest::SetUp();
    MakeImagesFolder();
    TBitmap picture(DrawingWidth, DrawingHeight);
    picture.Canvas().Brush.Color = clRed;
    picture.Canvas().FillRect(Rect(0, 0, DrawingWidth, DrawingHeight));
    picture.SaveToFile(InFolder(TFormTikoDaub::WorkingPictureName));
    picture.SaveToFile(InFolder(SlotPictureName(1)));
    DrawingBytes = std::filesystem::file_size(InFolder(TFormTikoDaub::WorkingPictureName));
    CreateSplash();
    CreateMainWindow();
  }
  bool ThumbnailWritten() const { return std::filesystem::exists(InFolder(SlotThumbName(1))); }
  std::uintmax_t DrawingBytes = 0;
};

TEST_F(TStartPicturesTest, LoadDuringTheSplashSecondAndBeforeTheWindowUnlocks) {
  // However long the loading takes, the splash closes after it: its timer is already due here.
  TColor drawnWhenUnlocked = clNone;
  bool thumbnailWhenUnlocked = false;
  const auto closeSplash = FormSplit->Timer->OnTimer;
  FormSplit->Timer->OnTimer = [&](TObject* sender) {
    drawnWhenUnlocked = DrawnAt(10, 10);
    thumbnailWhenUnlocked = ThumbnailWritten();
    closeSplash(sender);
  };
  FormTikoDaub->Show();
  // The splash's second counts from the end of the show handler, before the pictures load.
  EXPECT_TRUE(FormSplit->Timer->Enabled());
  EXPECT_NE(DrawnAt(10, 10), clRed);
  Backend().AdvanceTime(1000);
  Pump();
  EXPECT_EQ(drawnWhenUnlocked, clRed);
  EXPECT_TRUE(thumbnailWhenUnlocked);
  EXPECT_TRUE(FormTikoDaub->Enabled());
  EXPECT_EQ(ShownAt(FormTikoDaub->PaintBox(), 10, 10), clRed);
}

TEST_F(TStartPicturesTest, ClosedBeforeTheyLoadNothingLoadsAndNothingIsWritten) {
  FormTikoDaub->Show();
  FormTikoDaub->Close();  // as a signal during the splash does
  Pump();
  EXPECT_NE(DrawnAt(10, 10), clRed);
  EXPECT_FALSE(ThumbnailWritten());
  EXPECT_EQ(std::filesystem::file_size(InFolder(TFormTikoDaub::WorkingPictureName)), DrawingBytes);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(TStartupOrderTest, HourglassShowsOverTheSplash) {
  CreateSplash();
  for (TControl* control :
       {static_cast<TControl*>(FormSplit->Image), static_cast<TControl*>(FormSplit->Label1),
        static_cast<TControl*>(FormSplit->Letters[0]), static_cast<TControl*>(FormSplit->Letters[7])})
    EXPECT_EQ(control->Cursor(), crHourGlass) << control->Name;
  const TWindowId splash = FormSplit->WindowId();
  Backend().MouseMove(splash, 10, 10);
  Pump();
  EXPECT_EQ(Backend().CurrentCursor(), Backend().SystemCursor(scHourGlass));
}

TEST_F(TStartupOrderTest, SplashIsCentredAndItsLettersStayInside) {
  CreateSplash();
  const TRect bounds = Backend().WindowBounds(FormSplit->WindowId());
  EXPECT_EQ(bounds, Bounds((ScreenWidth - 344) / 2, (ScreenHeight - 308) / 2, 344, 308));
  // Left to right without overlapping, inside the window.
  int right = 0;
  for (const TControl* letter : FormSplit->Letters) {
    EXPECT_GE(letter->Left(), right) << letter->Caption();
    EXPECT_EQ(letter->Height(), 90);
    right = letter->Left() + letter->Width();
  }
  EXPECT_LE(right, 344);
}

}  // namespace
