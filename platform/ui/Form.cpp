#include "platform/ui/Form.h"

#include <stdexcept>

#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"

TForm::TForm(TComponent* AOwner) : TCustomControl(AOwner) {
  // The derived constructor builds the design; AfterConstruction ends the loading.
  BeginLoading();
  FVisible = false;
  FColor = clBtnFace;
  SetBounds(0, 0, 320, 240);
  Application->AddForm(this);
}

TForm::~TForm() {
  FVisible = false;
  LeaveHost();
  for (TForm* guest : FGuests) guest->FHost = nullptr;
  FGuests.clear();
  if (FWindow && Application->HasBackend()) Application->Backend().DestroyWindow(FWindow);
  FWindow = 0;
  Application->RemovePosted(this);
  Application->RemoveForm(this);
}

void TForm::AfterConstruction() {
  if (FCreated) return;
  FCreated = true;
  if (FComponentState & csLoading) {
    for (int i = 0; i < ComponentCount(); ++i)
      if (Components(i)->ComponentState() & csLoading) Components(i)->Loaded();
    Loaded();
  }
  if (OnCreate) OnCreate(this);
}

void TForm::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
  TCustomControl::BeforeDestruction();
}

// ---- the window ----

// Where the form goes on the screen when it is shown: its design's place, centred, or the whole
// screen for a maximised form.
TRect TForm::PlacedBounds() const {
  const TRect screen = Application->Backend().ScreenRect();
  const TRect b = BoundsRect();
  if (WindowState == wsMaximized) return screen;
  if (Position == poScreenCenter)
    return Bounds(screen.Left + (screen.Width() - b.Width()) / 2, screen.Top + (screen.Height() - b.Height()) / 2,
                  b.Width(), b.Height());
  return b;
}

void TForm::CreateWindowNow() {
  TBackend& backend = Application->Backend();
  TWindowParams params;
  params.Title = WindowTitle();
  params.Bounds = PlacedBounds();
  params.Borderless = BorderStyle == bsNone;
  params.StayOnTop = FormStyle == fsStayOnTop;
  // A borderless form that stays on top of the program's main form is its splash.
  params.Kind = params.Borderless && params.StayOnTop && Application->MainForm() != this ? wkSplash : wkNormal;
  // A maximised form is the full-screen program: no desktop may frame it or keep a panel over it.
  params.FullScreen = WindowState == wsMaximized;
  FWindow = backend.CreateWindow(params);
  FBacking.KeepPixelsIn(backend.BackingStore(FWindow));
  TRect actual = backend.WindowBounds(FWindow);
  TCustomControl::SetBounds(actual.Left, actual.Top, actual.Width(), actual.Height());
}

void TForm::ShowWindowNow() {
  if (TForm* host = Application->HostFor(this)) return ShowInside(host);
  if (!FWindow && WindowState == wsMaximized) TakeScreenWindow();
  if (!FWindow) CreateWindowNow();
  FVisible = true;
  TBackend& backend = Application->Backend();
  backend.ShowWindow(FWindow, true);
  backend.RaiseWindow(FWindow);
  HandleNeeded();
  Invalidate();
  AdoptGuests();
}

void TForm::HideWindowNow() {
  FVisible = false;
  LeaveHost();
  if (FWindow) Application->Backend().ShowWindow(FWindow, false);
}

void TForm::SetVisible(bool value) {
  if (value == FVisible) return;
  if (value) {
    AfterConstruction();
    ShowWindowNow();
    DoShow();
    Application->ActivateForm(this);
  } else {
    HideWindowNow();
    DoHide();
    Application->FormHidden(this);
  }
}

void TForm::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  EnabledChanged();
}

void TForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TForm::Resized() {
  // Repainted whole before anything of it is presented.
  FBacking.SetSizeUnpainted(Width(), Height());
  Invalidate();
  if (OnResize) OnResize(this);
}

// A borderless window shows no title bar; where the desktop names it (task bars, window lists)
// it goes by the program's name.
std::string TForm::WindowTitle() const {
  return BorderStyle == bsNone && !Application->Title.empty() ? Application->Title : Caption();
}

void TForm::TextChanged() {
  if (FWindow) Application->Backend().SetWindowTitle(FWindow, WindowTitle());
}

void TForm::WindowResized(int width, int height) { TCustomControl::SetBounds(Left(), Top(), width, height); }

void TForm::WindowMoved(int x, int y) { TCustomControl::SetBounds(x, y, Width(), Height()); }

void TForm::WindowExposed() { NoteDrawn({0, 0, Width(), Height()}); }

bool TForm::Active() const { return Screen->ActiveForm() == this; }

void TForm::DoActivate() {
  if (OnActivate) OnActivate(this);
}

void TForm::DoDeactivate() {
  if (OnDeactivate) OnDeactivate(this);
}

// ---- keys ----

void TForm::KeyDown(std::uint16_t& Key, TShiftState Shift) {
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TForm::DispatchKeyDown(std::uint16_t& key, TShiftState shift) {
  KeyDown(key, shift);
  // The system's close key, unless a handler swallowed it.
  if (key == VK_F4 && (shift & ssAlt) && !(shift & (ssCtrl | ssShift))) DispatchSystemClose();
}

void TForm::DispatchSystemClose() {
  bool canClose = true;
  if (OnSystemCloseQuery) OnSystemCloseQuery(this, canClose);
  if (canClose) Close();
}
