// An error raised while the loop first shows the main form goes to the default error report, and
// the program goes on: the form is up and the loop keeps handling work.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/ui/Timer.h"
#include "tests/support/HeadlessUi.h"

namespace {

class TBrokenShowForm : public TForm {
 public:
  explicit TBrokenShowForm(TComponent* AOwner) : TForm(AOwner) {
    SetBounds(0, 0, 200, 100);
    OnShow = [](TObject*) { throw std::runtime_error("show failed"); };
  }
};

class RunShowErrorTest : public HeadlessUiTest {};

TEST_F(RunShowErrorTest, ErrorWhileTheMainFormIsFirstShownIsReportedAndTheLoopGoesOn) {
  Application->OnException = nullptr;  // the default report, a modal window
  TBrokenShowForm* form = nullptr;
  Application->CreateForm(form);
  std::string reported;
  int ticksAfterReport = 0;
  auto* timer = new TTimer(form);
  timer->SetInterval(10);
  timer->OnTimer = [&](TObject*) {
    if (TForm* report = Application->ModalForm()) {
      for (int i = 0; i < report->ComponentCount(); ++i)
        if (auto* label = dynamic_cast<TControl*>(report->Components(i)); label && reported.empty())
          reported = label->Caption();
      Headless->KeyDown(report->WindowId(), VK_RETURN);
    } else if (!reported.empty() && ++ticksAfterReport == 3) {
      Application->Terminate();
    }
  };
  Application->Run();
  EXPECT_EQ(reported, "show failed");
  EXPECT_EQ(ticksAfterReport, 3);
  EXPECT_TRUE(form->Visible());
  EXPECT_EQ(Application->ModalForm(), nullptr);
}

}  // namespace
