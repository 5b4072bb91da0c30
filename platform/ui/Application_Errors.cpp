// The default report of an error that no handler caught: a small modal window with the text
// and an OK button; the program goes on afterwards.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"

namespace {

class TErrorForm : public TForm {
 public:
  TErrorForm(const std::string& title, const std::string& message) : TForm(nullptr) {
    SetCaption(title);
    BorderStyle = bsSingle;
    FormStyle = fsStayOnTop;
    Position = poScreenCenter;
    SetBounds(0, 0, 360, 130);
    Message = new TLabel(this);
    Message->SetParent(this);
    Message->SetWordWrap(true);
    Message->SetAutoSize(false);
    Message->SetBounds(16, 16, 328, 60);
    Message->SetCaption(message);
    Ok = new TSpeedButton(this);
    Ok->SetParent(this);
    Ok->SetBounds(140, 88, 80, 28);
    Ok->SetCaption("OK");
    Ok->OnClick = [this](TObject*) { SetModalResult(mrOk); };
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      if (key == VK_RETURN || key == VK_ESCAPE || key == VK_SPACE) SetModalResult(mrOk);
    };
  }
  TLabel* Message;
  TSpeedButton* Ok;
};

}  // namespace

void TApplication::ShowException(const std::string& message) {
  if (!FBackend) return;
  TCursor saved = Screen->Cursor();
  Screen->SetCursor(crDefault);
  auto* form = new TErrorForm(Title.empty() ? "Error" : Title, message);
  try {
    form->ShowModal();
  } catch (...) {
  }
  form->Free();
  Screen->SetCursor(saved);
}
