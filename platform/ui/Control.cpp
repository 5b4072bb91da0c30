/*
 * Keeps a control's place, look and state, and turns changes into repaints and layout. Most
 * setters return early on an equal value, store a new one, then call a virtual hook such as
 * TextChanged, which here invalidates the control. Repaint requests are converted to form
 * coordinates, clipped by the ancestors and handed to the form at the top of the parent chain,
 * while layout requests go to the direct parent.
 */
#include "platform/ui/Control.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/WinControl.h"

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {}

TControl::~TControl() {
  if (Application) Application->ControlGone(this);
  if (FParent) FParent->RemoveControl(this);
}

// ---- place ----

void TControl::SetParent(TWinControl* parent) {
  if (parent == FParent) return;
  if (FParent) FParent->RemoveControl(this);
  if (parent) parent->InsertControl(this);
  // A font set through SetFont survives the move, because that call cleared FParentFont.
  if (FParent && FParentFont) ApplyFont(FParent->Font());
  RecordAnchorReference();
  ParentChanged();
  RequestAlign();
}

TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->FParent) c = c->FParent;
  // A parent chain that doesn't end in a form gives nullptr, so callers must check unless
  // Showing() has returned true.
  return dynamic_cast<TForm*>(const_cast<TControl*>(c));
}

void TControl::ChangeBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  AWidth = std::max(AWidth, 0);
  AHeight = std::max(AHeight, 0);
  if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
  bool resized = AWidth != FWidth || AHeight != FHeight;
  // Invalidate reads the current bounds, so it runs once before the change for the area being left
  // and once after it for the new one.
  Invalidate();
  FLeft = ALeft;
  FTop = ATop;
  FWidth = AWidth;
  FHeight = AHeight;
  Invalidate();
  if (resized) Resized();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  ChangeBounds(ALeft, ATop, AWidth, AHeight);
  RecordAnchorReference();
  if (FAlign != alNone) RequestAlign();
}

// SetBounds records a new anchor reference, so the old one is saved and put back. Otherwise each
// layout pass would become the starting point of the next.
void TControl::LayoutBounds(const TRect& r) {
  TPoint parentSize = FAnchorParentSize;
  TRect anchor = FAnchorBounds;
  SetBounds(r.Left, r.Top, r.Width(), r.Height());
  FAnchorParentSize = parentSize;
  FAnchorBounds = anchor;
}

void TControl::RecordAnchorReference() {
  FAnchorBounds = BoundsRect();
  if (FParent) {
    TRect c = FParent->ClientRect();
    FAnchorParentSize = {c.Width(), c.Height()};
  }
}

TPoint TControl::FormOrigin() const {
  if (!FParent) return {0, 0};
  TPoint p = FParent->FormOrigin();
  return {p.X + FLeft, p.Y + FTop};
}

TRect TControl::FormRect() const {
  TPoint o = FormOrigin();
  // With a parent 100 wide at the form's left edge, a control at Left 80 and 50 wide spans 80 to
  // 130 and is clipped to 80 to 100.
  TRect r = Bounds(o.X, o.Y, FWidth, FHeight);
  for (const TWinControl* p = FParent; p; p = p->Parent()) r = r.Intersected(p->FormRect());
  return r;
}

TPoint TControl::ClientOrigin() const {
  TForm* form = ParentForm();
  TPoint o = FormOrigin();
  // For a form at (100, 50) and a control whose FormOrigin is (15, 25), this gives (115, 75).
  if (form && form != this) return {o.X + form->Left(), o.Y + form->Top()};
  return {FLeft, FTop};
}

TPoint TControl::ScreenToClient(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X - o.X, p.Y - o.Y};
}

TPoint TControl::ClientToScreen(TPoint p) const {
  TPoint o = ClientOrigin();
  return {p.X + o.X, p.Y + o.Y};
}

void TControl::SetAlign(TAlign value) {
  if (value == FAlign) return;
  FAlign = value;
  RequestAlign();
}

void TControl::SetAnchors(TAnchors value) {
  FAnchors = value;
  RecordAnchorReference();
}

void TControl::RequestAlign() {
  if (FParent) FParent->Realign();
}

// ---- state ----

void TControl::SetVisible(bool value) {
  if (value == FVisible) return;
  // Invalidate ignores a control that isn't showing, so hiding must mark the area before FVisible
  // changes, and showing after it.
  if (FVisible) Invalidate();
  FVisible = value;
  if (FVisible) Invalidate();
  VisibleChanged();
  if (FAlign != alNone) RequestAlign();
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->FParent) {
    if (!c->FVisible) return false;
    if (!c->FParent) return dynamic_cast<const TForm*>(c) != nullptr;
  }
  return false;
}

void TControl::SetEnabled(bool value) {
  if (value == FEnabled) return;
  FEnabled = value;
  EnabledChanged();
}

void TControl::SetCursor(TCursor value) {
  if (value == FCursor) return;
  FCursor = value;
  if (Application && Application->HasBackend()) Application->UpdateCursor();
}

// ---- look ----

void TControl::ApplyFont(const TFont& font) {
  // An equal font ends here, so it isn't passed down to the children either.
  if (font == FFont) return;
  FFont = font;
  FontChanged();
  PropagateFont();
}

void TControl::SetFont(const TFont& font) {
  FParentFont = false;
  ApplyFont(font);
}

void TControl::SetParentFont(bool value) {
  FParentFont = value;
  if (value && FParent) ApplyFont(FParent->Font());
}

void TControl::SetCaption(const std::string& value) {
  if (value == FCaption) return;
  FCaption = value;
  TextChanged();
}

void TControl::SetColor(TColor value) {
  if (value == FColor) return;
  FColor = value;
  ColorChanged();
}

void TControl::FontChanged() { Invalidate(); }
void TControl::TextChanged() { Invalidate(); }
void TControl::EnabledChanged() { Invalidate(); }
void TControl::VisibleChanged() {}
void TControl::ColorChanged() { Invalidate(); }

// ---- painting ----

void TControl::Invalidate() { InvalidateRect({0, 0, FWidth, FHeight}); }

void TControl::InvalidateRect(const TRect& r) {
  // Showing() is true only when the chain ends in a form, so form below can't be null.
  if (!Showing()) return;
  TForm* form = ParentForm();
  TPoint o = FormOrigin();
  form->InvalidateArea(r.Offsetted(o.X, o.Y).Intersected(FormRect()));
}

void TControl::Repaint() {
  TForm* form = ParentForm();
  if (!form || !Showing()) return;
  form->PaintArea(FormRect());
  form->PresentPending();
}

void TControl::Update() {
  if (TForm* form = ParentForm()) form->PaintPending();
}

void TControl::PaintControl(const TRect&) {}
