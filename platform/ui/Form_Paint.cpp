// The form's repaint and present cycle: invalidated areas are repainted parent first, drawn
// areas are presented, each as a short list of rectangles that skips covered ones.
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

void TForm::AddArea(std::vector<TRect>& list, const TRect& r) {
  if (r.IsEmpty()) return;
  for (const TRect& e : list)
    if (e.Intersected(r) == r) return;
  std::erase_if(list, [&](const TRect& e) { return r.Intersected(e) == e; });
  list.push_back(r);
  // Many scattered pieces cost more to track than to paint as one.
  if (list.size() > 16) {
    TRect all;
    for (const TRect& e : list) all = all.United(e);
    list.assign(1, all);
  }
}

void TForm::InvalidateArea(const TRect& r) { AddArea(FDirty, r.Intersected({0, 0, Width(), Height()})); }

void TForm::NoteDrawn(const TRect& r) { AddArea(FDrawn, r.Intersected({0, 0, Width(), Height()})); }

void TForm::PaintArea(const TRect& r) {
  TRect area = r.Intersected({0, 0, Width(), Height()});
  if (area.IsEmpty() || FBacking.Empty()) return;
  PaintControl(area);
  NoteDrawn(area);
}

void TForm::RepaintAbove(const TControl* control, const TRect& r) {
  if (r.IsEmpty()) return;
  // A windowed control's own children lie above it.
  if (const auto* own = dynamic_cast<const TWinControl*>(control); own && own != this)
    for (int i = 0; i < own->ControlCount(); ++i) {
      TControl* child = own->Controls(i);
      if (child->Visible() && !child->FormRect().Intersected(r).IsEmpty()) child->PaintControl(r);
    }
  // Level by level outwards: the later siblings of the control, then those of its parent, and so
  // on; a nearer level lies beneath the later siblings of the levels around it.
  for (const TControl* c = control; c && c != this; c = c->Parent()) {
    const TWinControl* parent = c->Parent();
    if (!parent) return;
    bool above = false;
    for (int i = 0; i < parent->ControlCount(); ++i) {
      TControl* sibling = parent->Controls(i);
      if (sibling == c) {
        above = true;
      } else if (above && sibling->Visible() && !sibling->FormRect().Intersected(r).IsEmpty()) {
        sibling->PaintControl(r);
      }
    }
  }
}

void TForm::PaintPending() {
  // Painting may invalidate again; a second round takes that, later ones wait for the next turn.
  for (int round = 0; round < 2 && !FDirty.empty(); ++round) {
    std::vector<TRect> dirty;
    dirty.swap(FDirty);
    for (const TRect& r : dirty) PaintArea(r);
  }
}

void TForm::PresentPending() {
  // A form shown inside another's window reaches the screen through its host.
  if (FHost && FVisible) {
    const TPoint o = HostOffset();
    for (const TRect& r : FDrawn) FHost->NoteDrawn(r.Offsetted(o.X, o.Y));
    FDrawn.clear();
    return FHost->PresentPending();
  }
  if (!FWindow || !FVisible) {
    FDrawn.clear();
    return;
  }
  std::vector<TRect> drawn;
  drawn.swap(FDrawn);
  if (drawn.empty()) return;
  TBackend& backend = Application->Backend();
  for (const TRect& r : drawn) {
    CompositeGuests(r);
    backend.Present(FWindow, FBacking, r);
  }
  backend.Flush();
}

void TForm::Paint() {
  TCanvas& c = Canvas();
  c.Brush.Color = Color();
  c.Brush.Style = bsSolid;
  c.FillRect(c.ClipRect());
  if (OnPaint) OnPaint(this);
}
