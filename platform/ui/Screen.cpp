/*
 * Keeps the program's cursor table and answers size and form queries from the Application object.
 * A cursor number is looked up among the registered handles first and then mapped to a system
 * cursor of the backend. Changes to the table or to the screen cursor tell Application to refresh
 * what is shown.
 */
#include "platform/ui/Screen.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

int TScreen::Width() const { return Application->Backend().ScreenRect().Width(); }
int TScreen::Height() const { return Application->Backend().ScreenRect().Height(); }

void TScreen::SetCursors(int index, TCursorHandle handle) {
  FCursors[index] = handle;
  // The number just registered may be the one on show.
  Application->UpdateCursor();
}

static TSystemCursor SystemCursorOf(int index) {
  switch (index) {
    case crHourGlass: return scHourGlass;
    case crCross: return scCross;
    case crIBeam: return scIBeam;
    case crHandPoint: return scHand;
    case crSizeAll: return scSizeAll;
    case crSizeNS: return scSizeNS;
    case crSizeWE: return scSizeWE;
    case crSizeNWSE: return scSizeNWSE;
    case crSizeNESW: return scSizeNESW;
    case crNo: return scNo;
    case crUpArrow: return scUpArrow;
    default: return scArrow;
  }
}

TCursorHandle TScreen::Cursors(int index) const {
  // A handle of 0 counts as unregistered, so the number falls back to its system cursor.
  if (auto it = FCursors.find(index); it != FCursors.end() && it->second != 0) return it->second;
  if (!Application->HasBackend()) return 0;
  return Application->Backend().SystemCursor(SystemCursorOf(index));
}

TCursorHandle TScreen::CreateCursor(const TCursorImage& image) {
  TCursorHandle h = Application->Backend().CreateCursor(image);
  // Remembered so that Reset can destroy it; handles that only went through SetCursors are not
  // destroyed there.
  FCreated.push_back(h);
  return h;
}

void TScreen::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  Application->UpdateCursor();
}

int TScreen::FormCount() const { return static_cast<int>(Application->Forms().size()); }
TForm* TScreen::Forms(int index) const { return Application->Forms()[index]; }

void TScreen::Reset() {
  // Destroying handles needs the backend, so Reset has to run while it still exists.
  if (Application && Application->HasBackend())
    for (TCursorHandle h : FCreated) Application->Backend().DestroyCursor(h);
  FCreated.clear();
  FCursors.clear();
  FCursor = crDefault;
  FActiveForm = nullptr;
}
