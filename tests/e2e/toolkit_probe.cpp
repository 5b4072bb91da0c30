// A small program on the real window system for the toolkit's end-to-end test: a red,
// borderless window with one speed button. It prints "ready X Y" (the button's centre on the
// screen) once the window is painted, "clicked" when the button is clicked, and ends then.
// The window manager's close request is refused, as the painting program's main window does.
#include <cstdio>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"

namespace {

class TProbeForm : public TForm {
 public:
  explicit TProbeForm(TComponent* owner) : TForm(owner) {
    BorderStyle = bsNone;
    SetBounds(40, 30, 320, 200);
    SetColor(clRed);
    SetCaption("toolkit probe");
    Button = new TSpeedButton(this);
    Button->SetParent(this);
    Button->SetBounds(100, 60, 120, 80);
    Button->SetCaption("Click");
    Button->OnClick = [this](TObject*) {
      std::printf("clicked\n");
      std::fflush(stdout);
      Close();
    };
    Ready = new TTimer(this);
    Ready->SetInterval(300);
    Ready->OnTimer = [this](TObject*) {
      Ready->SetEnabled(false);
      TPoint centre = Button->ClientToScreen({Button->Width() / 2, Button->Height() / 2});
      std::printf("ready %d %d\n", centre.X, centre.Y);
      std::fflush(stdout);
    };
    OnSystemCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  }
  TSpeedButton* Button;
  TTimer* Ready;
};

}  // namespace

int main() {
  Application->Initialize();
  Application->Title = "toolkit probe";
  TProbeForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  Application->Shutdown();
  return 0;
}
