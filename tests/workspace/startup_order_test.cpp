// The start-up order: the full-screen window with the splash inside first, the main window shown
// locked in that same window, and one second after its show handler the splash closes, frees
// itself and unlocks the main window.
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
  // One window from the start, covering the screen, with the splash drawn inside it from its
  // first present: the desktop never places a splash window of its own.
  ASSERT_EQ(Backend().Windows().size(), 1u);
  const TWindowId window = Backend().Windows()[0];
  EXPECT_TRUE(Backend().Window(window)->Visible);
  EXPECT_TRUE(Backend().Window(window)->Params.FullScreen);
  EXPECT_EQ(FormSplit->WindowId(), 0u);
  const TRect splashArea = FormSplit->HostRect();
  EXPECT_EQ(splashArea, Bounds((ScreenWidth - 344) / 2, (ScreenHeight - 308) / 2, 344, 308));
  const std::vector<TRect>& presented = Backend().Window(window)->Presented;
  ASSERT_FALSE(presented.empty());
  EXPECT_EQ(presented[0].Intersected(splashArea), splashArea);
  const TPoint middle{FormSplit->Width() / 2, FormSplit->Height() / 2};
  const TPoint onScreen{splashArea.Left + middle.X, splashArea.Top + middle.Y};
  const TColor splashMiddle = FormSplit->Backing().Canvas().Pixels(middle.X, middle.Y);
  EXPECT_EQ(Backend().SurfaceColor(window, onScreen.X, onScreen.Y), splashMiddle);
  // Beside the splash, the main window's plain face.
  EXPECT_EQ(Backend().SurfaceColor(window, 5, 5), ColorToRGB(clBtnFace));

  CreateMainWindow();
  EXPECT_EQ(Application->MainForm(), FormTikoDaub);
  EXPECT_FALSE(FormSplit->Timer->Enabled());
  // Slow start-up work before showing does not count towards the splash's second.
  Wait(5000);
  EXPECT_TRUE(SplashAlive());

  ShowMainWindow();
  EXPECT_TRUE(FormSplit->Timer->Enabled());
  EXPECT_FALSE(FormTikoDaub->Enabled());
  // The main window takes that window over, and the splash stays inside it at its place.
  EXPECT_EQ(MainWindowId(), window);
  EXPECT_EQ(Backend().Windows(), std::vector<TWindowId>{window});
  EXPECT_EQ(FormSplit->Host(), FormTikoDaub);
  EXPECT_EQ(FormSplit->HostRect(), splashArea);
  EXPECT_EQ(Backend().SurfaceColor(window, onScreen.X, onScreen.Y), splashMiddle);
  EXPECT_NE(Backend().SurfaceColor(window, 5, 5), ColorToRGB(clBtnFace));
  Wait(999);
  EXPECT_TRUE(SplashAlive());
  EXPECT_FALSE(FormTikoDaub->Enabled());

  Wait(1);
  EXPECT_TRUE(FormTikoDaub->Enabled());
  Pump();  // the splash is freed once its close has been handled
  EXPECT_FALSE(SplashAlive());
  EXPECT_EQ(Backend().Windows(), std::vector<TWindowId>{window});
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(TStartupOrderTest, LockedMainWindowTakesNoMouseOrKeys) {
  CreateSplash();
  CreateMainWindow();
  ShowMainWindow();
  Click(FormTikoDaub->ToolButton("BtnGum"));
  EXPECT_TRUE(FormTikoDaub->ToolButton("BtnPen")->Down());
  PressKey(VK_ESCAPE, ssShift);
  EXPECT_FALSE(Application->Terminated());

  Wait(1000);
  ASSERT_TRUE(FormTikoDaub->Enabled());
  Click(FormTikoDaub->ToolButton("BtnGum"));
  EXPECT_TRUE(FormTikoDaub->ToolButton("BtnGum")->Down());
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
  const TPoint corner = FormSplit->HostOffset();
  Backend().MouseMove(FormSplit->Host()->WindowId(), corner.X + 10, corner.Y + 10);
  Pump();
  EXPECT_EQ(Backend().CurrentCursor(), Backend().SystemCursor(scHourGlass));
}

TEST_F(TStartupOrderTest, SplashIsCentredAndItsLettersStayInside) {
  CreateSplash();
  const TRect bounds = FormSplit->HostRect();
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
