#include "platform/ui/Application.h"

#include <algorithm>
#include <stdexcept>

#include "platform/backend/SdlBackend.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"

// The screen is defined first so that it outlives the application at exit.
namespace {
TScreen GScreen;
TApplication GApplication;
}  // namespace
TScreen* Screen = &GScreen;
TApplication* Application = &GApplication;

TApplication::TApplication() : TComponent(nullptr) {}

TApplication::~TApplication() {
  Shutdown();
  Application = nullptr;
}

void TApplication::Initialize(std::unique_ptr<TBackend> backend) {
  if (FBackend) return;
  FBackend = std::move(backend);
  FTerminated = false;
}

void TApplication::Initialize() {
  if (!FBackend) Initialize(std::make_unique<TSdlBackend>());
}

TBackend& TApplication::Backend() {
  if (!FBackend) throw std::logic_error("The application has no window system: call Initialize first");
  return *FBackend;
}

void TApplication::Shutdown() {
  // Before any window goes: threads that hand work to the loop (the sliding controls' timers)
  // may run until their controls are destroyed, but their work is dropped and wakes no window.
  {
    std::lock_guard lock(FPostMutex);
    FPostingClosed = true;
    FPosted.clear();
  }
  DestroyComponents();
  // Forms made without an owner are the application's to end as well.
  while (!FForms.empty()) FForms.back()->Free();
  {
    std::lock_guard lock(FPostMutex);
    FPosted.clear();
    FPostingClosed = false;
  }
  if (Screen) Screen->Reset();
  for (auto& [id, target] : FHotKeys)
    if (FBackend) FBackend->UnregisterHotKey(id);
  FHotKeys.clear();
  FBackend.reset();
  FMainForm = nullptr;
  FScreenForm = nullptr;
  FModal.clear();
  FCapture = FHover = nullptr;
  FPointerForm = nullptr;
  FTerminated = false;
  FNextPresentDue = 0;
  Title.clear();
  OnException = nullptr;
}

// ---- the loop ----

void TApplication::Run() {
  if (FMainForm && !FTerminated) ShowMainForm();
  while (!FTerminated) HandleMessage();
}

// An error from the main form's show handlers is reported like any handler's, and the program
// goes on with the form as far as it came.
void TApplication::ShowMainForm() {
  try {
    FMainForm->Show();
  } catch (...) {
    HandleException(FMainForm);
    if (FMainForm && FMainForm->Visible()) ActivateForm(FMainForm);
  }
}

void TApplication::Terminate() {
  FTerminated = true;
  if (FBackend) FBackend->Wake();
}

void TApplication::ProcessMessages() {
  RunPosted();
  TBackendEvent e;
  while (FBackend->WaitEvent(e, 0)) Dispatch(e);
  FireTimers();
  PaintAll();
}

void TApplication::HandleMessage() {
  bool any = RunPosted();
  TBackendEvent e;
  if (FBackend->WaitEvent(e, 0)) {
    Dispatch(e);
    any = true;
  }
  any = FireTimers() || any;
  PaintAll();
  if (any || FTerminated) return;
  // Nothing drawn waits for more input while the loop waits.
  PresentNow();
  if (FBackend->WaitEvent(e, MsToNextTimer())) Dispatch(e);
  FireTimers();
  PaintAll();
}

void TApplication::PaintAll() {
  std::vector<TForm*> forms = FForms;
  for (TForm* f : forms) {
    if (std::find(FForms.begin(), FForms.end(), f) == FForms.end()) continue;
    Guarded(f, [&] { f->PaintPending(); });
  }
  PresentPaced();
}

// What was drawn is presented at once, unless more input is already waiting and a frame interval
// has not passed since the last present: then it goes with what the next events draw. A pointer
// reporting far faster than the display shows costs one present per frame, and the newest
// drawing is on the screen within one frame.
void TApplication::PresentPaced() {
  const int frame = FBackend->FrameIntervalMs();
  if (frame > 0 && FBackend->NowMs() < FNextPresentDue && FBackend->InputWaiting()) return;
  PresentNow();
}

void TApplication::PresentNow() {
  bool any = false;
  std::vector<TForm*> forms = FForms;
  for (TForm* f : forms) any = f->HasDrawn() || any;
  if (!any) return;
  for (TForm* f : forms)
    if (std::find(FForms.begin(), FForms.end(), f) != FForms.end()) f->PresentPending();
  FNextPresentDue = FBackend->NowMs() + static_cast<std::uint64_t>(std::max(FBackend->FrameIntervalMs(), 0));
}

// ---- forms ----

void TApplication::AddForm(TForm* form) { FForms.push_back(form); }

void TApplication::RemoveForm(TForm* form) {
  std::erase(FForms, form);
  std::erase(FModal, form);
  if (FMainForm == form) FMainForm = nullptr;
  if (FScreenForm == form) FScreenForm = nullptr;
  if (FPointerForm == form) FPointerForm = nullptr;
  if (Screen && Screen->FActiveForm == form) Screen->FActiveForm = nullptr;
}

void TApplication::PushModal(TForm* form) { FModal.push_back(form); }

TForm* TApplication::HostFor(const TForm* form) const {
  if (!form->Modal() && form->FormStyle != fsStayOnTop) return nullptr;
  TForm* main = FMainForm;
  const bool mainShows = main && main->Visible() && main->WindowId() && main->WindowState == wsMaximized;
  TForm* host = mainShows ? main : FScreenForm;
  return host != form ? host : nullptr;
}

void TApplication::ShowScreenWindow(TColor color) {
  if (FScreenForm) return;
  auto* screen = new TForm(nullptr);
  screen->Name = "ScreenWindow";
  screen->BorderStyle = bsNone;
  screen->WindowState = wsMaximized;
  screen->SetColor(color);
  screen->SetCaption(Title);
  // Only the program's own forms end it; a close request on the window asks nothing yet.
  screen->OnSystemCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
  screen->Show();
  FScreenForm = screen;
}

void TApplication::PopModal(TForm* form) {
  std::erase(FModal, form);
  // Back to the form under the modal one, its window given the keyboard before the modal one
  // goes: without a window manager the keyboard would otherwise go nowhere.
  TForm* under = ModalForm();
  if (!under && FMainForm && FMainForm->Visible()) under = FMainForm;
  if (!under) return;
  ActivateForm(under);
  if (TForm* host = under->Host()) FBackend->RaiseWindow(host->WindowId());
}

void TApplication::ActivateForm(TForm* form) {
  if (!Screen || Screen->FActiveForm == form) return;
  TForm* old = Screen->FActiveForm;
  Screen->FActiveForm = form;
  if (old) Guarded(old, [&] { old->DoDeactivate(); });
  if (form) Guarded(form, [&] { form->DoActivate(); });
}

void TApplication::FormHidden(TForm* form) {
  if (FPointerForm == form) {
    SetHover(nullptr);
    FPointerForm = nullptr;
  }
  if (FCapture && FCapture->ParentForm() == form) {
    FCapture = nullptr;
    FBackend->CaptureMouse(false);
  }
  if (Screen && Screen->FActiveForm == form) {
    TForm* next = ModalForm();
    if (!next || next == form) next = FMainForm && FMainForm != form && FMainForm->Visible() ? FMainForm : nullptr;
    ActivateForm(next);
  }
}

void TApplication::ControlGone(TControl* control) {
  auto within = [&](TControl* c) {
    for (; c; c = c->Parent())
      if (c == control) return true;
    return false;
  };
  if (within(FCapture)) {
    FCapture = nullptr;
    if (FBackend) FBackend->CaptureMouse(false);
  }
  if (within(FHover)) FHover = nullptr;
  for (auto it = FHotKeys.begin(); it != FHotKeys.end();) {
    if (it->second.first == control) {
      if (FBackend) FBackend->UnregisterHotKey(it->first);
      it = FHotKeys.erase(it);
    } else {
      ++it;
    }
  }
}

void TApplication::DeferFree(TComponent* component) {
  Post([component] { component->Free(); }, component);
}

// ---- hot keys ----

bool TApplication::RegisterHotKey(TWinControl* target, int id, unsigned modifiers, std::uint16_t key) {
  UnregisterHotKey(target, id);
  int backendId = FNextHotKey++;
  if (!Backend().RegisterHotKey(backendId, modifiers, key)) return false;
  FHotKeys[backendId] = {target, id};
  return true;
}

void TApplication::UnregisterHotKey(TWinControl* target, int id) {
  for (auto it = FHotKeys.begin(); it != FHotKeys.end(); ++it)
    if (it->second == std::pair{target, id}) {
      if (FBackend) FBackend->UnregisterHotKey(it->first);
      FHotKeys.erase(it);
      return;
    }
}
