// Forms through the loop: the order of their events, close actions, keys that handlers swallow,
// the window manager's close request, and modal forms that block the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "tests/support/CountingPixelStore.h"
#include "tests/support/HeadlessUi.h"

namespace {

std::vector<std::string> GEvents;

class TLoggedForm : public TForm {
 public:
  TLoggedForm(TComponent* owner, std::string name) : TForm(owner), FName(std::move(name)) {
    Box = new TPaintBox(this);
    Box->SetParent(this);
    Box->SetAlign(alClient);
    Box->OnClick = [this](TObject*) { GEvents.push_back(FName + " click"); };
    OnCreate = [this](TObject*) { GEvents.push_back(FName + " create, box " + std::to_string(Box != nullptr)); };
    OnShow = [this](TObject*) { GEvents.push_back(FName + " show"); };
    OnActivate = [this](TObject*) { GEvents.push_back(FName + " activate"); };
    OnClose = [this](TObject*, TCloseAction& a) {
      GEvents.push_back(FName + " close");
      a = Action;
    };
    OnDestroy = [this](TObject*) { GEvents.push_back(FName + " destroy"); };
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) {
      GEvents.push_back(FName + " key " + std::to_string(key));
      if (shift & (ssAlt | ssCtrl)) key = 0;
    };
  }
  TPaintBox* Box;
  TCloseAction Action = caHide;

 private:
  std::string FName;
};

class TMainForm : public TLoggedForm {
 public:
  explicit TMainForm(TComponent* owner) : TLoggedForm(owner, "main") {}
};

class FormTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    GEvents.clear();
  }
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(GEvents);
    return out;
  }
  using Lines = std::vector<std::string>;
};

TEST_F(FormTest, CreateShowCloseAndDestroyInOrder) {
  TMainForm* main = nullptr;
  Application->CreateForm(main);
  EXPECT_EQ(Application->MainForm(), main);
  auto* second = new TLoggedForm(nullptr, "second");
  second->Action = caFree;
  second->Show();
  Pump();
  EXPECT_EQ(Take(), (Lines{"main create, box 1", "second create, box 1", "second show", "second activate"}));
  second->Close();
  EXPECT_NE(std::find(Application->Forms().begin(), Application->Forms().end(), second), Application->Forms().end());
  Pump();  // caFree: destroyed once the handler's event is over
  EXPECT_EQ(Take(), (Lines{"second close", "second destroy"}));
  EXPECT_EQ(std::find(Application->Forms().begin(), Application->Forms().end(), second), Application->Forms().end());
  // Closing the main form ends the loop.
  Application->Post([&] { main->Close(); });
  Application->Run();
  EXPECT_EQ(Take(), (Lines{"main show", "main activate", "main close"}));
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(FormTest, KeySetToZeroStopsTheSystemCloseKey) {
  auto* form = new TLoggedForm(Application, "f");
  form->Show();
  Take();
  struct Case {
    std::uint16_t key;
    TShiftState shift;
    bool closes;
  } cases[] = {
      {VK_F4, ssAlt, false},  // the handler swallows every Alt combination
      {VK_ESCAPE, 0, false},
  };
  for (const Case& c : cases) {
    Headless->KeyDown(form->WindowId(), c.key, c.shift);
    Pump();
    EXPECT_EQ(form->Visible(), !c.closes);
  }
  form->OnKeyDown = nullptr;  // without the handler, Alt+F4 asks to close
  Headless->KeyDown(form->WindowId(), VK_F4, ssAlt);
  Pump();
  EXPECT_FALSE(form->Visible());
}

TEST_F(FormTest, WindowManagerCloseRequestCanBeRefused) {
  auto* form = new TLoggedForm(Application, "f");
  bool allow = false;
  form->OnSystemCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
  form->Show();
  Take();
  Headless->CloseRequest(form->WindowId());
  Pump();
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(Take(), Lines{});
  allow = true;
  Headless->CloseRequest(form->WindowId());
  Pump();
  EXPECT_FALSE(form->Visible());
  EXPECT_EQ(Take(), Lines{"f close"});
}

TEST_F(FormTest, ModalFormBlocksTheOthersUntilItCloses) {
  TMainForm* main = nullptr;
  Application->CreateForm(main);
  main->Show();
  auto* chooser = new TLoggedForm(Application, "chooser");
  chooser->SetBounds(50, 50, 200, 100);
  auto* timer = new TTimer(chooser);
  timer->SetInterval(100);
  int ticks = 0;
  timer->OnTimer = [&](TObject*) {
    ++ticks;
    if (ticks == 1) {
      // Inside the modal loop: the main window ignores the mouse and keys.
      ClickAt(main, 10, 10);
      Headless->KeyDown(main->WindowId(), 'A');
      ClickAt(chooser, 10, 10);
    } else {
      chooser->Close();
    }
  };
  Take();
  TModalResult result = chooser->ShowModal();
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(ticks, 2);
  EXPECT_FALSE(chooser->Visible());
  // The key typed at the main window goes to the active (modal) form.
  EXPECT_EQ(Take(), (Lines{"chooser create, box 1", "chooser show", "chooser activate", "chooser key 65",
                           "chooser click", "chooser close", "main activate"}));
  // The window system gives the keyboard back to the main window: without a window manager
  // nothing else would, and keys would go nowhere once the chooser's window is gone.
  EXPECT_EQ(Headless->RaisedWindow(), main->WindowId());
  // Afterwards the main window takes input again, and the chooser can be shown again.
  ClickAt(main, 10, 10);
  EXPECT_EQ(Take(), Lines{"main click"});
  chooser->Action = caNone;  // a modal form that refuses to close keeps its loop running
  ticks = 1;
  int refusals = 0;
  timer->OnTimer = [&](TObject*) {
    if (++refusals == 3) chooser->Action = caHide;
    chooser->Close();
  };
  chooser->ShowModal();
  EXPECT_EQ(refusals, 3);
}

TEST_F(FormTest, DisabledFormTakesNoKeysAndWindowSettingsApply) {
  auto* form = new TLoggedForm(Application, "f");
  form->BorderStyle = bsNone;
  form->FormStyle = fsStayOnTop;
  form->Position = poScreenCenter;
  form->SetBounds(0, 0, 344, 308);
  form->SetEnabled(false);
  form->Show();
  Take();
  const auto* window = Headless->Window(form->WindowId());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Params.Borderless);
  EXPECT_TRUE(window->Params.StayOnTop);
  EXPECT_EQ(window->Bounds, Bounds(228, 146, 344, 308));
  EXPECT_EQ(form->Left(), 228);
  Headless->KeyDown(form->WindowId(), 'A');
  Pump();
  EXPECT_EQ(Take(), Lines{});
}

// A window system that reads backings from memory of its own gets every form's backing there,
// from the window's first size through every later one, and every block back when forms go.
TEST_F(FormTest, BackingsKeepTheirPixelsWhereTheWindowSystemOffers) {
  static TCountingStore store;  // outlives the forms, which the fixture frees after the test
  Headless->BackingPixels = &store;
  auto* form = new TLoggedForm(Application, "f");
  form->SetBounds(10, 10, 200, 100);
  form->Box->OnPaint = [form](TObject*) {
    TCanvas& c = form->Box->Canvas();
    c.Brush.Color = clRed;
    c.FillRect(c.ClipRect());
  };
  form->Show();
  Pump();
  EXPECT_TRUE(store.Holds(form->Backing()));
  EXPECT_EQ(Headless->SurfaceColor(form->WindowId(), 150, 50), clRed);
  Headless->ResizeWindow(form->WindowId(), 300, 240);
  Pump();
  EXPECT_EQ(form->Backing().Width(), 300);
  EXPECT_TRUE(store.Holds(form->Backing()));
  EXPECT_EQ(store.Live.size(), 1u);
  EXPECT_EQ(Headless->SurfaceColor(form->WindowId(), 290, 230), clRed);
  form->Free();
  EXPECT_TRUE(store.Live.empty());
}

TEST_F(FormTest, UncaughtErrorGoesToTheReportAndTheProgramGoesOn) {
  auto* form = new TLoggedForm(Application, "f");
  form->Box->OnClick = [](TObject*) { throw std::runtime_error("broken handler"); };
  form->Show();
  ClickAt(form, 10, 10);
  ASSERT_EQ(Errors, std::vector<std::string>{"broken handler"});
  Errors.clear();
  // The default report: a modal window with the text; its OK button ends it.
  Application->OnException = nullptr;
  bool reportSeen = false;
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    TForm* report = Application->ModalForm();
    if (!report || reportSeen) return;
    reportSeen = true;
    Headless->KeyDown(report->WindowId(), VK_RETURN);
  };
  ClickAt(form, 10, 10);
  EXPECT_TRUE(reportSeen);
  EXPECT_EQ(Application->ModalForm(), nullptr);
}

}  // namespace
