// Mouse input of a control: the routing calls the Dispatch* entry points with client
// coordinates; the virtuals raise the events. A left press and release over the control clicks.
#include "platform/ui/Control.h"

void TControl::DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft) FClicked = true;
  MouseDown(button, shift, x, y);
}

void TControl::DispatchMouseMove(TShiftState shift, int x, int y) { MouseMove(shift, x, y); }

void TControl::DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FClicked) {
    FClicked = false;
    if (FClickOnRelease && ClientRect().Contains({x, y})) Click();
  }
  MouseUp(button, shift, x, y);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::MouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}

void TControl::MouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}
