// Routing window-system events to forms and controls: the control under the pointer gets the
// press and keeps the mouse until every button is up; enter and leave follow the pointer; a
// disabled form, and every form behind a modal one, takes no input.
#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Screen.h"

TForm* TApplication::FormOfWindow(TWindowId window) const {
  for (TForm* f : FForms)
    if (f->WindowId() == window && window != 0) return f;
  return nullptr;
}

bool TApplication::AcceptsInput(const TForm* form) const {
  if (!form || !form->Enabled() || !form->Visible()) return false;
  TForm* modal = ModalForm();
  return !modal || modal == form;
}

void TApplication::Dispatch(const TBackendEvent& e) {
  if (e.Kind == beHotKey) {
    auto it = FHotKeys.find(e.HotKeyId);
    if (it != FHotKeys.end()) {
      TWinControl* target = it->second.first;
      Guarded(target, [&] { target->WMHotKey(it->second.second); });
    }
    return;
  }
  TForm* form = FormOfWindow(e.Window);
  if (!form) return;
  switch (e.Kind) {
    case beMouseDown:
    case beMouseUp:
    case beMouseMove: DispatchMouse(form, e); break;
    case beMouseLeave:
      if (FPointerForm && FPointerForm->Host() == form) {
        SetHover(nullptr);
        FPointerForm = nullptr;
      }
      break;
    case beKeyDown: DispatchKey(form, e); break;
    case beCloseRequest: {
      // Asked of a window that shows a modal form inside, the request is the modal form's.
      TForm* modal = ModalForm();
      TForm* target = modal && modal->Host() == form ? modal : form;
      if (AcceptsInput(target)) Guarded(target, [&] { target->DispatchSystemClose(); });
      break;
    }
    case beResize: Guarded(form, [&] { form->WindowResized(e.Width, e.Height); }); break;
    case beMove: form->WindowMoved(e.X, e.Y); break;
    case beExpose: form->WindowExposed(); break;
    case beFocusIn:
      if (!ModalForm() || ModalForm() == form) ActivateForm(form);
      break;
    default: break;
  }
  // What the handlers drew outside paint events shows before the next event, or within a frame
  // when input comes faster.
  PresentPaced();
}

// The control of form that gets mouse input at p (form client coordinates): the deepest
// visible control there; within a disabled control, that control's parent.
static TControl* MouseTarget(TForm* form, TPoint p) {
  TControl* hit = form->ControlAtPos(p);
  if (!hit) return form;
  TControl* target = hit;
  for (TControl* c = hit; c && c != form; c = c->Parent())
    if (!c->Enabled()) target = c->Parent();
  return target ? target : form;
}

static TPoint ToClient(TControl* control, TPoint formPoint) {
  TPoint o = control->FormOrigin();
  return {formPoint.X - o.X, formPoint.Y - o.Y};
}

void TApplication::SetHover(TControl* control) {
  if (control == FHover) return;
  TControl* old = FHover;
  FHover = control;
  if (old) Guarded(old, [&] { old->DispatchMouseLeave(); });
  if (control && FHover == control) Guarded(control, [&] { control->DispatchMouseEnter(); });
}

void TApplication::DispatchMouse(TForm* window, const TBackendEvent& e) {
  // The form drawn at the pointer inside the window takes it, or the form holding the mouse
  // wherever the pointer goes; points become that form's client coordinates.
  TForm* form = window;
  TPoint p{e.X, e.Y};
  TForm* inner = FCapture ? FCapture->ParentForm() : window->FormAt(p);
  if (inner && inner->Host() == window) {
    form = inner;
    const TPoint o = inner->HostOffset();
    p = {p.X - o.X, p.Y - o.Y};
  }
  FPointerForm = form;
  FPointerPos = p;
  if (!AcceptsInput(form)) {
    // Off a form drawn inside this window onto the blocked form beside it: the pointer has left.
    if (FHover && FHover->ParentForm() != form) SetHover(nullptr);
    UpdateCursor();
    return;
  }
  TControl* under = form->ControlAtPos(p);
  SetHover(under ? under : form);
  TControl* target = FCapture ? FCapture : MouseTarget(form, p);
  TPoint local = ToClient(target, p);
  switch (e.Kind) {
    case beMouseDown:
      if (!FCapture) {
        FCapture = target;
        FBackend->CaptureMouse(true);
      }
      Guarded(target, [&] { target->DispatchMouseDown(e.Button, e.Shift, local.X, local.Y); });
      break;
    case beMouseMove: Guarded(target, [&] { target->DispatchMouseMove(e.Shift, local.X, local.Y); }); break;
    case beMouseUp:
      if (!(e.Shift & (ssLeft | ssRight | ssMiddle)) && FCapture) {
        FCapture = nullptr;
        FBackend->CaptureMouse(false);
      }
      Guarded(target, [&] { target->DispatchMouseUp(e.Button, e.Shift, local.X, local.Y); });
      break;
    default: break;
  }
  UpdateCursor();
}

void TApplication::DispatchKey(TForm* form, const TBackendEvent& e) {
  // Keys go to the active form when the window system names another (no window manager).
  if (TForm* active = Screen->ActiveForm(); active && active->Visible()) form = active;
  if (!AcceptsInput(form)) return;
  std::uint16_t key = e.Key;
  Guarded(form, [&] { form->DispatchKeyDown(key, e.Shift); });
}

void TApplication::UpdateCursor() {
  if (!FBackend) return;
  TCursor shown = Screen->Cursor();
  if (shown == crDefault && FPointerForm) {
    TControl* c = FCapture ? FCapture : FPointerForm->ControlAtPos(FPointerPos);
    for (; c && shown == crDefault; c = c->Parent()) shown = c->Cursor();
    if (shown == crDefault) shown = FPointerForm->Cursor();
  }
  FBackend->SetCursor(Screen->Cursors(shown));
}

void TApplication::HandleException(TObject* sender) {
  try {
    throw;
  } catch (const std::exception& e) {
    if (OnException)
      OnException(sender, e);
    else
      ShowException(e.what());
  } catch (...) {
    if (OnException)
      OnException(sender, std::runtime_error("Unknown error"));
    else
      ShowException("Unknown error");
  }
}
