// Forms drawn inside the full-screen main form's window: a modal form and a splash that was up
// before the main form showed get no window of their own, appear above the main form's controls
// at their place, take the input that falls on them while the main form beside them takes none,
// and leave the main form's pixels as they were when they go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "tests/support/HeadlessUi.h"

namespace {

// A form of one colour with a paint box over its middle that counts its clicks.
class TColourForm : public TForm {
 public:
  TColourForm(TComponent* owner, TColor colour, int width, int height) : TForm(owner) {
    BorderStyle = bsNone;
    Position = poScreenCenter;
    SetColor(colour);
    SetBounds(0, 0, width, height);
    Box = new TPaintBox(this);
    Box->SetParent(this);
    Box->SetBounds(10, 10, width - 20, height - 20);
    Box->OnPaint = [this](TObject*) {
      Box->Canvas().Brush.Color = Color();
      Box->Canvas().FillRect(Box->ClientRect());
    };
    Box->OnClick = [this](TObject*) { ++Clicks; };
  }
  TPaintBox* Box;
  int Clicks = 0;
};

class HostedFormTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    Application->CreateForm(Main);
    Main->WindowState = wsMaximized;
  }
  void ShowMain() {
    Application->MainForm()->Show();
    Pump();
  }
  TColor OnScreen(int x, int y) { return Headless->SurfaceColor(Main->WindowId(), x, y); }
  void ClickMain(int x, int y) { ClickAt(Main, x, y); }

  // 800 x 600 screen: a 200 x 100 form centred on it covers (300, 250) - (500, 350).
  static constexpr int GuestLeft = 300, GuestTop = 250;
  TColourForm* NewGuest(TColor colour) { return new TColourForm(Application, colour, 200, 100); }

  // White all over: its paint box fills the whole screen-sized form.
  struct TMain : TColourForm {
    explicit TMain(TComponent* owner) : TColourForm(owner, clWhite, 320, 240) { Box->SetAlign(alClient); }
  };
  TMain* Main = nullptr;
};

TEST_F(HostedFormTest, AModalFormIsDrawnInsideTheMainWindowAndTakesItsInput) {
  ShowMain();
  TColourForm* guest = NewGuest(clRed);
  std::vector<std::string> seen;
  guest->OnShow = [&](TObject*) {
    Application->Post([&] {
      Pump();
      seen.push_back("windows " + std::to_string(Headless->Windows().size()));
      EXPECT_EQ(guest->WindowId(), 0u);
      EXPECT_EQ(guest->Host(), Main);
      EXPECT_EQ(guest->HostOffset(), (TPoint{GuestLeft, GuestTop}));
      EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clRed);
      EXPECT_EQ(OnScreen(GuestLeft - 1, GuestTop + 50), clWhite);
      ClickMain(100, 100);  // beside the modal form: the main form takes no input
      ClickMain(GuestLeft + 100, GuestTop + 50);
    });
  };
  guest->Box->OnClick = [&](TObject*) {
    seen.push_back("guest click");
    guest->SetModalResult(mrOk);
  };
  EXPECT_EQ(guest->ShowModal(), mrOk);
  Pump();
  EXPECT_EQ(seen, (std::vector<std::string>{"windows 1", "guest click"}));
  EXPECT_EQ(Main->Clicks, 0);
  EXPECT_EQ(guest->Host(), nullptr);
  // The main form's own pixels are back where the modal form was.
  EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clWhite);
  ClickMain(100, 100);
  EXPECT_EQ(Main->Clicks, 1);
}

TEST_F(HostedFormTest, WhatTheMainFormDrawsBeneathNeverShowsThroughAModalForm) {
  ShowMain();
  TColourForm* guest = NewGuest(clRed);
  guest->OnShow = [&](TObject*) {
    Application->Post([&] {
      // The whole main form repainted, and drawn on outside a paint event, while the modal
      // form is up (a timer of the main form does both).
      Main->Invalidate();
      Pump();
      EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clRed);
      Main->Box->Canvas().Brush.Color = clBlue;
      Main->Box->Canvas().FillRect(Main->Box->ClientRect());
      Pump();
      EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clRed);
      EXPECT_EQ(OnScreen(GuestLeft - 1, GuestTop + 50), clBlue);
      guest->SetModalResult(mrCancel);
    });
  };
  guest->ShowModal();
  Pump();
  EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clWhite);
}

// Alt+F4 or a window manager's close box acts on the window, which is the main form's: with a
// modal form inside, the modal form is what closes, cancelled.
TEST_F(HostedFormTest, ACloseRequestOnTheWindowClosesTheModalFormInside) {
  ShowMain();
  bool mainAsked = false;
  Main->OnSystemCloseQuery = [&](TObject*, bool& canClose) {
    mainAsked = true;
    canClose = false;
  };
  TColourForm* guest = NewGuest(clRed);
  guest->OnShow = [&](TObject*) { Application->Post([&] { Headless->CloseRequest(Main->WindowId()); }); };
  EXPECT_EQ(guest->ShowModal(), mrCancel);
  EXPECT_FALSE(mainAsked);
  EXPECT_TRUE(Main->Visible());
}

TEST_F(HostedFormTest, ASplashUpBeforeTheMainFormMovesInsideItsWindow) {
  TColourForm* splash = NewGuest(clGreen);
  splash->FormStyle = fsStayOnTop;
  splash->Show();
  Pump();
  const TWindowId own = splash->WindowId();
  ASSERT_NE(own, 0u);
  EXPECT_EQ(Headless->Window(own)->Params.Kind, wkSplash);
  ShowMain();
  EXPECT_EQ(splash->WindowId(), 0u);
  EXPECT_EQ(Headless->Windows(), std::vector<TWindowId>{Main->WindowId()});
  EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clGreen);
  ClickMain(GuestLeft + 100, GuestTop + 50);
  EXPECT_EQ(splash->Clicks, 1);
  EXPECT_EQ(Main->Clicks, 0);
  splash->Hide();
  Pump();
  EXPECT_EQ(OnScreen(GuestLeft + 100, GuestTop + 50), clWhite);
}

// A program whose main form is an ordinary window keeps giving its other forms windows.
TEST_F(HostedFormTest, FormsOfAnOrdinaryMainWindowKeepTheirOwnWindows) {
  Main->WindowState = wsNormal;
  ShowMain();
  TColourForm* guest = NewGuest(clRed);
  guest->OnShow = [&](TObject*) {
    Application->Post([&] {
      EXPECT_NE(guest->WindowId(), 0u);
      EXPECT_EQ(guest->Host(), guest);
      guest->SetModalResult(mrCancel);
    });
  };
  guest->ShowModal();
}

}  // namespace

// The program's one full-screen window, shown before any form: a splash is drawn inside it from
// its first present, a close request on it changes nothing, and the full-screen main form takes
// the same window over with the splash still inside, so no second window ever shows.
TEST_F(HostedFormTest, TheScreenWindowShowsTheSplashFromItsFirstFrameAndBecomesTheMainWindow) {
  Application->ShowScreenWindow(clYellow);
  TColourForm* splash = NewGuest(clGreen);
  splash->FormStyle = fsStayOnTop;
  splash->Show();
  ASSERT_EQ(Headless->Windows().size(), 1u);
  const TWindowId window = Headless->Windows()[0];
  EXPECT_TRUE(Headless->Window(window)->Params.FullScreen);
  EXPECT_EQ(splash->WindowId(), 0u);
  // Nothing is presented before the splash is there; the first round presents both at once.
  const std::vector<TRect>& presented = Headless->Window(window)->Presented;
  EXPECT_TRUE(presented.empty());
  Pump();
  ASSERT_FALSE(presented.empty());
  EXPECT_EQ(presented[0], Rect(0, 0, 800, 600));
  EXPECT_EQ(Headless->SurfaceColor(window, GuestLeft + 100, GuestTop + 50), clGreen);
  EXPECT_EQ(Headless->SurfaceColor(window, 5, 5), clYellow);
  Headless->CloseRequest(window);
  Pump();
  EXPECT_TRUE(Headless->Window(window)->Visible);

  ShowMain();
  EXPECT_EQ(Main->WindowId(), window);
  EXPECT_EQ(Headless->Windows(), std::vector<TWindowId>{window});
  EXPECT_EQ(splash->Host(), Main);
  EXPECT_EQ(Application->ScreenWindowForm(), nullptr);
  EXPECT_EQ(Headless->SurfaceColor(window, GuestLeft + 100, GuestTop + 50), clGreen);
  EXPECT_EQ(Headless->SurfaceColor(window, 5, 5), clWhite);
  ClickMain(GuestLeft + 100, GuestTop + 50);
  EXPECT_EQ(splash->Clicks, 1);
  splash->Hide();
  Pump();
  EXPECT_EQ(Headless->SurfaceColor(window, GuestLeft + 100, GuestTop + 50), clWhite);
}
