#pragma once
// The application object: owns the backend and the forms, runs the message loop, routes input
// to controls (with mouse capture, enter/leave and modal blocking), fires timers, runs work
// posted from other threads, and reports uncaught errors.
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Component.h"

class TControl;
class TWinControl;
class TForm;
class TTimer;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // Sets the window system; the first call wins until Shutdown. Without a backend,
  // Initialize() takes the SDL one.
  void Initialize(std::unique_ptr<TBackend> backend);
  void Initialize();
  bool HasBackend() const { return FBackend != nullptr; }
  TBackend& Backend();
  // Destroys every form and component, the cursors and the backend; Initialize may follow.
  void Shutdown();

  std::string Title;

  // Creates a form owned by the application, stores it in ref, then runs its OnCreate. The
  // first form created becomes the main form.
  template <class T>
  void CreateForm(T*& ref) {
    ref = new T(this);
    if (!FMainForm) FMainForm = ref;
    ref->AfterConstruction();
  }
  TForm* MainForm() const { return FMainForm; }

  // Shows the program's one full-screen window at once, in a plain colour, before any form is
  // shown: a stay-on-top form (the splash) shown meanwhile is drawn inside it from its first
  // frame, and the first full-screen form to show takes the window over with those forms inside.
  // The desktop thus never shows the program in a window of another size, nor itself between two
  // of the program's windows. Later calls do nothing.
  void ShowScreenWindow(TColor color);

  // Shows the main form and runs the loop until Terminate (closing the main form terminates).
  void Run();
  // Handles everything waiting now (posted work, events, due timers, repaints) and returns.
  void ProcessMessages();
  // Handles what is waiting, or waits for the next event or timer and handles it.
  void HandleMessage();
  void Terminate();
  bool Terminated() const { return FTerminated; }

  // Runs work on the user-interface thread at the loop's next turn; callable from any thread,
  // wakes the loop. Owner tags the work so that RemovePosted(owner) can drop what is still
  // queued (a control going away drops its pending ticks). Once Shutdown has begun, work posted
  // is dropped and wakes nothing: the windows a wake-up would reach are going away.
  void Post(std::function<void()> work, const void* owner = nullptr);
  void RemovePosted(const void* owner);

  // Errors escaping event handlers: OnException if set, otherwise ShowException. Call
  // HandleException from inside a catch block; it reports the exception being handled.
  std::function<void(TObject* Sender, const std::exception& E)> OnException;
  void HandleException(TObject* Sender);
  // The default report: a small modal window with the text and an OK button.
  void ShowException(const std::string& message);

  // System-wide hot keys delivered to target->WMHotKey(id).
  bool RegisterHotKey(TWinControl* target, int id, unsigned modifiers, std::uint16_t key);
  void UnregisterHotKey(TWinControl* target, int id);

  // ---- used by the control library ----
  void AddForm(TForm* form);
  void RemoveForm(TForm* form);
  const std::vector<TForm*>& Forms() const { return FForms; }
  void AddTimer(TTimer* timer);
  void RemoveTimer(TTimer* timer);
  void ControlGone(TControl* control);  // clears capture, hover and hot keys of a control
  void PushModal(TForm* form);
  void PopModal(TForm* form);
  TForm* ModalForm() const { return FModal.empty() ? nullptr : FModal.back(); }
  // The form whose window shows form when it is shown now, for a modal form and for a stay-on-top
  // one: the full-screen main form once it shows, before that the screen window if one shows;
  // nullptr when form gets a window of its own.
  TForm* HostFor(const TForm* form) const;
  // The plain form holding the screen window (see ShowScreenWindow) until a full-screen form takes
  // the window over; nullptr when there is none.
  TForm* ScreenWindowForm() const { return FScreenForm; }
  void ActivateForm(TForm* form);
  void FormHidden(TForm* form);
  // Shows the cursor that belongs where the pointer is (or the screen's override).
  void UpdateCursor();
  TControl* CaptureControl() const { return FCapture; }
  TControl* HoverControl() const { return FHover; }
  void DeferFree(TComponent* component);

 private:
  void Dispatch(const TBackendEvent& e);
  void ShowMainForm();
  void DispatchMouse(TForm* form, const TBackendEvent& e);
  void DispatchKey(TForm* form, const TBackendEvent& e);
  void SetHover(TControl* control);
  bool AcceptsInput(const TForm* form) const;
  TForm* FormOfWindow(TWindowId window) const;
  bool RunPosted();
  bool FireTimers();
  int MsToNextTimer();
  void PaintAll();
  void PresentPaced();
  void PresentNow();
  template <class F>
  void Guarded(TObject* sender, F&& f);

  std::unique_ptr<TBackend> FBackend;
  TForm* FMainForm = nullptr;
  TForm* FScreenForm = nullptr;  // holds the screen window until a full-screen form takes it
  std::vector<TForm*> FForms;
  std::vector<TForm*> FModal;
  std::vector<TTimer*> FTimers;
  TControl* FCapture = nullptr;
  TControl* FHover = nullptr;
  TForm* FPointerForm = nullptr;
  TPoint FPointerPos;  // in FPointerForm's client coordinates
  bool FTerminated = false;
  std::uint64_t FNextPresentDue = 0;                     // until then, presents may wait for input already queued
  std::map<int, std::pair<TWinControl*, int>> FHotKeys;  // backend id -> target and its id
  int FNextHotKey = 1;

  struct TPosted {
    std::function<void()> Work;
    const void* Owner;
  };
  std::mutex FPostMutex;
  std::deque<TPosted> FPosted;
  bool FPostingClosed = false;  // Shutdown has begun: posts are dropped
};

template <class F>
void TApplication::Guarded(TObject* sender, F&& f) {
  try {
    f();
  } catch (...) {
    HandleException(sender);
  }
}

extern TApplication* Application;
