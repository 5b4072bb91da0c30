/*
 * Owns a list of child controls whose order decides painting, hit testing and layout: later
 * children are painted on top and found first. Resizing leads to Realign, which moves anchored
 * children when the client size has changed and then deals out the remaining area to the aligned
 * ones. Window creation runs from parent to children and destruction the other way round.
 */
#include "platform/ui/WinControl.h"

#include <algorithm>

#include "platform/ui/Application.h"

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

TWinControl::~TWinControl() {
  // Children go before their parent, last inserted first.
  while (!FControls.empty()) {
    TControl* child = FControls.back();
    // Taken off the list first, so the loop moves on and the child has no parent when it is freed.
    RemoveControl(child);
    child->Free();
  }
}

void TWinControl::BeforeDestruction() {
  // Done here because a call from this class's destructor could no longer reach a subclass's
  // DestroyWnd.
  DestroyHandle();
  TControl::BeforeDestruction();
}

void TWinControl::InsertControl(TControl* control) {
  FControls.push_back(control);
  control->FParent = this;
  // A child joining a parent that already has its window gets its own at once; otherwise it waits
  // for the parent's HandleNeeded.
  if (FHandleAllocated)
    if (auto* w = dynamic_cast<TWinControl*>(control)) w->HandleNeeded();
  control->Invalidate();
}

void TWinControl::RemoveControl(TControl* control) {
  auto it = std::find(FControls.begin(), FControls.end(), control);
  if (it == FControls.end()) return;
  // Must come while the parent is still set, so that the place the child leaves can be repainted.
  control->Invalidate();
  if (Application) Application->ControlGone(control);
  FControls.erase(it);
  control->FParent = nullptr;
  if (auto* w = dynamic_cast<TWinControl*>(control)) w->DestroyHandle();
  Realign();
}

bool TWinControl::ContainsControl(const TControl* control) const {
  for (const TControl* c = control; c; c = c->Parent())
    if (c == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint p) const {
  for (auto it = FControls.rbegin(); it != FControls.rend(); ++it) {
    TControl* c = *it;
    // Bounds are in this control's coordinates; the recursion subtracts the child's origin to get
    // the child's own.
    if (!c->Visible() || !c->BoundsRect().Contains(p)) continue;
    if (auto* w = dynamic_cast<TWinControl*>(c))
      if (TControl* inner = w->ControlAtPos({p.X - c->Left(), p.Y - c->Top()})) return inner;
    return c;
  }
  return nullptr;
}

// ---- layout ----

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  Realign();
}

// Each child takes a strip and shrinks free for the next. In a 200 x 100 area, a top child 20 high
// leaves 20 to 100, a left child 50 wide fills that height, and a client child gets 50, 20, 200,
// 100.
void TWinControl::AlignEdges(TRect& free) {
  // Edges in the order top, bottom, left, right; within one kind in design order.
  for (TAlign kind : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : FControls) {
      if (c->Align() != kind || !c->Visible()) continue;
      TRect r;
      switch (kind) {
        // clang-format off
        case alTop: r = {free.Left, free.Top, free.Right, free.Top + c->Height()}; free.Top = r.Bottom; break;
        case alBottom: r = {free.Left, free.Bottom - c->Height(), free.Right, free.Bottom}; free.Bottom = r.Top; break;
        case alLeft: r = {free.Left, free.Top, free.Left + c->Width(), free.Bottom}; free.Left = r.Right; break;
        case alRight: r = {free.Right - c->Width(), free.Top, free.Right, free.Bottom}; free.Right = r.Left; break;
        // clang-format on
        default: r = free; break;
      }
      c->LayoutBounds(r.Normalized());
    }
  }
}

void TWinControl::MoveAnchored(TPoint oldSize) {
  TRect client = ClientRect();
  for (TControl* c : FControls) {
    if (c->Align() != alNone) continue;
    if (c->FAnchorParentSize.X <= 0 || c->FAnchorParentSize.Y <= 0 || oldSize.X < 0) {
      c->RecordAnchorReference();  // placed before this parent had a size: anchor from now on
      continue;
    }
    // Measured from the recorded reference, not the last layout, so repeated resizes add no drift.
    // If the parent was 200 wide and is now 260, dx is 60: left and right anchors widen the child
    // by 60, right alone moves it by 60.
    int dx = client.Width() - c->FAnchorParentSize.X;
    int dy = client.Height() - c->FAnchorParentSize.Y;
    TRect r = c->FAnchorBounds;
    TAnchors a = c->Anchors();
    if (a & akRight) {
      if (a & akLeft)
        r.Right += dx;
      else
        r.Offset(dx, 0);
    }
    if (a & akBottom) {
      if (a & akTop)
        r.Bottom += dy;
      else
        r.Offset(0, dy);
    }
    if (r != c->BoundsRect()) c->LayoutBounds(r);
  }
}

void TWinControl::Realign() {
  // Moving children can lead back here; the nested call is dropped while the outer one finishes.
  if (FAligning) return;
  FAligning = true;
  TRect client = ClientRect();
  TPoint size{client.Width(), client.Height()};
  // FLaidOutSize starts at -1, so the first pass records anchor references instead of moving
  // children.
  if (size != FLaidOutSize) MoveAnchored(FLaidOutSize);
  FLaidOutSize = size;
  AdjustClientRect(client);
  AlignEdges(client);
  FAligning = false;
}

void TWinControl::PropagateFont() {
  for (TControl* c : FControls)
    if (c->ParentFont()) c->ApplyFont(Font());
}

// ---- painting ----

void TWinControl::PaintControl(const TRect& clip) {
  TRect area = clip.Intersected(FormRect());
  if (area.IsEmpty()) return;
  PaintSelf(area);
  for (TControl* c : FControls)
    if (c->Visible()) c->PaintControl(area);
}

// ---- window ----

void TWinControl::HandleNeeded() {
  if (!FHandleAllocated) {
    // Set before CreateWnd, so a nested call does not create the window twice.
    FHandleAllocated = true;
    CreateWnd();
  }
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->HandleNeeded();
}

void TWinControl::DestroyHandle() {
  for (TControl* c : FControls)
    if (auto* w = dynamic_cast<TWinControl*>(c)) w->DestroyHandle();
  if (FHandleAllocated) {
    DestroyWnd();
    // Cleared last, so HandleAllocated still holds while DestroyWnd runs.
    FHandleAllocated = false;
  }
}

void TWinControl::CreateWnd() {}
void TWinControl::DestroyWnd() {}
void TWinControl::WMHotKey(int) {}
