// Mouse input through the real dispatch: the pressed control keeps the mouse until release
// (with coordinates outside it), clicks need press and release over the control, enter and
// leave come once per crossing, and disabled or blocked forms take nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "tests/support/HeadlessUi.h"

namespace {

// Builds a form with a paint box nested in a panel, queues pointer events on the form's window,
// and compares the text lines the controls' handlers write. Both controls log into one list, so a
// test sees their order relative to each other as well as their coordinates, which are local to
// the control that received the event. Queued input reaches the handlers only when the message
// loop is pumped; taking the log pumps first and then empties it. The form itself is not watched,
// so input that lands on its bare area leaves no line.
class MouseRoutingTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 300, 200);
    Panel = new TPanel(Form);
    Panel->SetParent(Form);
    Panel->SetBounds(100, 50, 150, 100);
    Box = Watch(new TPaintBox(Form), "box");
    Box->SetParent(Panel);
    Box->SetBounds(10, 20, 50, 40);  // form area 110,70 - 160,110
    Watch(Panel, "panel");
    Form->Show();
    Pump();
  }
  // Replaces the control's mouse handlers with ones that log under the given name. The name is
  // captured by value, because the handlers outlive this call.
  template <class C>
  C* Watch(C* c, std::string name) {
    c->OnMouseDown = [=, this](TObject*, TMouseButton b, TShiftState s, int x, int y) {
      Log.push_back(name + " down " + std::to_string(b) + " " + std::to_string(x) + "," + std::to_string(y) +
                    (s & ssLeft ? " L" : ""));
    };
    c->OnMouseMove = [=, this](TObject*, TShiftState, int x, int y) {
      Log.push_back(name + " move " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnMouseUp = [=, this](TObject*, TMouseButton, TShiftState, int x, int y) {
      Log.push_back(name + " up " + std::to_string(x) + "," + std::to_string(y));
    };
    c->OnClick = [=, this](TObject*) { Log.push_back(name + " click"); };
    c->OnMouseEnter = [=, this](TObject*) { Log.push_back(name + " enter"); };
    c->OnMouseLeave = [=, this](TObject*) { Log.push_back(name + " leave"); };
    return c;
  }
  // Delivers whatever is still queued, then hands over the log and leaves it empty, so each call
  // returns only the lines since the previous one.
  std::vector<std::string> Take() {
    Pump();
    std::vector<std::string> out;
    out.swap(Log);
    return out;
  }
  using Lines = std::vector<std::string>;

  TForm* Form = nullptr;
  TPanel* Panel = nullptr;
  TPaintBox* Box = nullptr;
  std::vector<std::string> Log;
};

TEST_F(MouseRoutingTest, PressedControlKeepsTheMouseUntilRelease) {
  TWindowId w = Form->WindowId();
  Headless->MouseMove(w, 120, 80);
  Headless->MouseDown(w, 120, 80);
  Headless->MouseMove(w, 290, 5);  // far outside the box and the panel
  Headless->MouseMove(w, 0, 190);
  Headless->MouseUp(w, 0, 190);
  Headless->MouseMove(w, 130, 80);  // after the release, moves go by position again
  // Positions are relative to the box's origin at 110,70 even outside it: 290,5 gives 180,-65 and
  // 0,190 gives -110,120. The box gets its leave when the pointer crosses out, though it still
  // holds the mouse, and the panel logs nothing.
  EXPECT_EQ(Take(), (Lines{"box enter", "box move 10,10", "box down 0 10,10 L", "box leave", "box move 180,-65",
                           "box move -110,120", "box up -110,120", "box enter", "box move 20,10"}));
  EXPECT_FALSE(Headless->MouseCaptured());
}

TEST_F(MouseRoutingTest, ClickNeedsPressAndReleaseOverTheControl) {
  TWindowId w = Form->WindowId();
  struct Case {
    TPoint press, release;
    TMouseButton button;
    bool clicks;
  } cases[] = {
      {{120, 80}, {150, 100}, mbLeft, true},
      {{120, 80}, {200, 80}, mbLeft, false},   // released outside
      {{200, 80}, {120, 80}, mbLeft, false},   // pressed elsewhere: the panel holds the mouse
      {{120, 80}, {120, 80}, mbRight, false},  // right button: no click
  };
  for (const Case& c : cases) {
    Headless->MouseDown(w, c.press.X, c.press.Y, c.button);
    Headless->MouseUp(w, c.release.X, c.release.Y, c.button);
    // Taken per case, so a click from one case cannot count for the next.
    Lines log = Take();
    bool clicked = std::find(log.begin(), log.end(), "box click") != log.end();
    EXPECT_EQ(clicked, c.clicks) << c.press.X << "," << c.release.X;
  }
}

TEST_F(MouseRoutingTest, EnterAndLeaveOncePerCrossing) {
  TWindowId w = Form->WindowId();
  // Crosses form, panel, box, panel, form, with a second move inside the panel and inside the box
  // that must add no enter. Going from the panel into its child counts as leaving the panel.
  for (auto [x, y] : {std::pair{5, 5}, {105, 55}, {108, 60}, {120, 80}, {125, 85}, {105, 55}, {5, 5}})
    Headless->MouseMove(w, x, y);
  // The pointer is already over the bare form here, so leaving the window adds no further leave
  // line.
  Headless->MouseLeaveWindow(w);
  Lines log = Take();
  std::erase_if(log, [](const std::string& s) { return s.find(" move ") != std::string::npos; });
  EXPECT_EQ(log, (Lines{"panel enter", "panel leave", "box enter", "box leave", "panel enter", "panel leave"}));
}

TEST_F(MouseRoutingTest, DisabledFormAndDisabledControlTakeNoInput) {
  TWindowId w = Form->WindowId();
  Form->SetEnabled(false);
  Headless->MouseMove(w, 120, 80);
  Headless->MouseDown(w, 120, 80);
  Headless->MouseUp(w, 120, 80);
  // Pumps while the form is still disabled; enabling it first would let the queued events through.
  EXPECT_EQ(Take(), Lines{});
  Form->SetEnabled(true);
  Box->SetEnabled(false);  // its parent takes the input in its place
  Headless->MouseDown(w, 120, 80);
  Headless->MouseUp(w, 120, 80);
  Lines log = Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), "panel click"), 1);
  // Counts the box's lines other than its enter, which is tolerated here.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](auto& s) { return s.rfind("box ", 0) == 0 && s != "box enter"; }),
            0);
}

TEST_F(MouseRoutingTest, DestroyingThePressedControlEndsTheCapture) {
  TWindowId w = Form->WindowId();
  Headless->MouseDown(w, 120, 80);
  // The press must be delivered before the box is freed, or there would be no capture to end.
  Pump();
  EXPECT_TRUE(Headless->MouseCaptured());
  Box->Free();
  Box = nullptr;
  Headless->MouseMove(w, 200, 80);
  Headless->MouseUp(w, 200, 80);
  Lines log = Take();
  EXPECT_FALSE(Headless->MouseCaptured());
  // The release goes by position again: 200,80 less the panel's origin 100,50 is 100,30.
  EXPECT_EQ(std::count(log.begin(), log.end(), "panel up 100,30"), 1);
}

TEST_F(MouseRoutingTest, ScreenAndClientCoordinates) {
  Form->SetBounds(40, 30, 300, 200);
  // Offsets add up from the form's place through the panel: the box's origin is 40+110, 30+70 on
  // screen, so 1,2 maps to 151,102.
  EXPECT_EQ(Box->ClientToScreen({1, 2}), (TPoint{40 + 110 + 1, 30 + 70 + 2}));
  EXPECT_EQ(Box->ScreenToClient({150, 100}), (TPoint{0, 0}));
  // Takes form coordinates, so moving the form changes nothing, and finds the innermost control:
  // the box, not the panel around it.
  EXPECT_EQ(Form->ControlAtPos({115, 75}), Box);
  EXPECT_EQ(Form->ControlAtPos({105, 55}), Panel);
  EXPECT_EQ(Form->ControlAtPos({5, 5}), nullptr);
}

}  // namespace
