// Closing forms and the modal loop. A modal form runs the application's own loop, nested, until
// its ModalResult is set; the application swallows input for every other form meanwhile.
#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  return canClose;
}

void TForm::DoClose(TCloseAction& action) {
  if (OnClose) OnClose(this, action);
}

void TForm::Close() {
  // A modal form only records the result here; ShowModal's loop notices it and calls CloseModal,
  // which runs the query and OnClose.
  if (FModal) {
    FModalResult = mrCancel;
    return;
  }
  if (!CloseQuery()) return;
  TCloseAction action = caHide;
  DoClose(action);
  if (action == caNone) return;
  if (Application->MainForm() == this)
    Application->Terminate();
  else if (action == caFree)
    Release();
  else
    Hide();
}

// A refused query leaves caNone, and caNone resets the result so that ShowModal keeps looping.
// caHide needs no branch, because TLeave hides the form.
void TForm::CloseModal() {
  TCloseAction action = caNone;
  if (CloseQuery()) {
    action = caHide;
    DoClose(action);
  }
  if (action == caNone)
    FModalResult = mrNone;
  else if (action == caFree)
    Release();
}

TModalResult TForm::ShowModal() {
  if (FVisible || FModal) throw std::logic_error("Cannot make a visible window modal");
  FModal = true;
  FModalResult = mrNone;
  Application->PushModal(this);
  // Its destructor also runs when Show or a handler throws, so the modal state is undone on every
  // exit.
  struct TLeave {
    TForm* F;
    ~TLeave() {
      Application->PopModal(F);
      F->FModal = false;
      if (F->FVisible) F->Hide();
    }
  } leave{this};
  Show();
  while (FModalResult == mrNone) {
    Application->HandleMessage();
    // Termination bypasses CloseModal, so no handler can keep the loop running.
    if (Application->Terminated())
      FModalResult = mrCancel;
    else if (FModalResult != mrNone)
      CloseModal();
  }
  return FModalResult;
}

// Destruction is deferred, so a handler of this form can finish on a live object.
void TForm::Release() {
  if (FVisible) Hide();
  Application->DeferFree(this);
}
