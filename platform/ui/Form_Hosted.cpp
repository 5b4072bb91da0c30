// Forms drawn inside another form's window. Once the full-screen main form shows, a modal form
// (the way a full-screen program shows its own dialogs) and a stay-on-top form still up get no
// window of their own: each keeps its own backing bitmap and paints into it as any form does,
// and its host copies those pixels over its own, above its controls, just before it presents.
// The host repaints the area when a guest goes. Input over a guest's area goes to the guest.
#include <algorithm>
#include <utility>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

TPoint TForm::HostOffset() const {
  if (!FHost) return {0, 0};
  return {Left() - FHost->Left(), Top() - FHost->Top()};
}

TRect TForm::HostRect() const {
  const TPoint o = HostOffset();
  return Bounds(o.X, o.Y, Width(), Height());
}

TForm* TForm::FormAt(TPoint p) {
  for (auto it = FGuests.rbegin(); it != FGuests.rend(); ++it)
    if ((*it)->Visible() && (*it)->HostRect().Contains(p)) return *it;
  return this;
}

void TForm::ShowInside(TForm* host) {
  // A window of its own from before the host showed (the splash) goes: the form moves inside.
  if (FWindow) {
    Application->Backend().DestroyWindow(FWindow);
    FWindow = 0;
  }
  const TRect placed = PlacedBounds();
  TCustomControl::SetBounds(placed.Left, placed.Top, placed.Width(), placed.Height());
  FHost = host;
  host->FGuests.push_back(this);
  FVisible = true;
  HandleNeeded();
  Invalidate();
}

void TForm::LeaveHost() {
  if (!FHost) return;
  TForm* host = FHost;
  const TRect area = HostRect();
  FHost = nullptr;
  std::erase(host->FGuests, this);
  host->InvalidateArea(area);
}

// The program's full-screen window, shown before this form with the splash inside, becomes this
// form's: the same window on the screen, so nothing of the desktop shows between the two, with
// the same forms drawn inside. The plain form that held it goes.
void TForm::TakeScreenWindow() {
  TForm* screen = Application->ScreenWindowForm();
  if (!screen || screen == this || !screen->FWindow) return;
  TBackend& backend = Application->Backend();
  FWindow = std::exchange(screen->FWindow, 0);
  FBacking.KeepPixelsIn(backend.BackingStore(FWindow));
  const TRect actual = backend.WindowBounds(FWindow);
  TCustomControl::SetBounds(actual.Left, actual.Top, actual.Width(), actual.Height());
  backend.SetWindowTitle(FWindow, WindowTitle());
  for (TForm* guest : screen->FGuests) {
    guest->FHost = this;
    FGuests.push_back(guest);
  }
  screen->FGuests.clear();
  screen->FVisible = false;
  screen->Free();
}

// A stay-on-top form that was already up when this form's window showed (the splash before the
// main window) moves inside, so that it stays above whatever the desktop does with windows.
void TForm::AdoptGuests() {
  std::vector<TForm*> forms = Application->Forms();
  for (TForm* form : forms)
    if (form->FVisible && form->FWindow && Application->HostFor(form) == this) form->ShowInside(this);
}

void TForm::CompositeGuests(const TRect& r) {
  for (TForm* guest : FGuests) {
    const TPoint o = guest->HostOffset();
    const TRect area = r.Intersected(guest->HostRect()).Intersected({0, 0, FBacking.Width(), FBacking.Height()});
    if (area.IsEmpty() || guest->FBacking.Empty()) continue;
    const auto count = static_cast<std::size_t>(area.Width());
    for (int y = area.Top; y < area.Bottom; ++y)
      std::copy_n(guest->FBacking.ScanLine(y - o.Y) + (area.Left - o.X), count, FBacking.ScanLine(y) + area.Left);
  }
}
