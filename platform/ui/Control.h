#pragma once
// Controls: components with a place on a parent, a look (font, colour, caption, cursor) and
// mouse input. Coordinates given to a control are its own client coordinates.
#include <string>

#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"
#include "platform/ui/Component.h"

class TWinControl;
class TForm;

class TControl : public TComponent {
 public:
  explicit TControl(TComponent* AOwner);
  ~TControl() override;

  // ---- place ----
  TWinControl* Parent() const { return FParent; }
  virtual void SetParent(TWinControl* parent);
  // The top-level form this control sits on (the form itself for a form), or nullptr.
  TForm* ParentForm() const;

  int Left() const { return FLeft; }
  int Top() const { return FTop; }
  int Width() const { return FWidth; }
  int Height() const { return FHeight; }
  void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
  void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
  void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
  void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
  // Moves and resizes in one step; the old and new areas are repainted.
  virtual void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);
  TRect BoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& r) { SetBounds(r.Left, r.Top, r.Width(), r.Height()); }
  virtual TRect ClientRect() const { return {0, 0, FWidth, FHeight}; }
  int ClientWidth() const { return ClientRect().Width(); }
  int ClientHeight() const { return ClientRect().Height(); }

  // Where the control's (0, 0) lies in its form's backing bitmap and on the screen.
  virtual TPoint FormOrigin() const;
  TRect FormRect() const;  // the control's area in its form, clipped by its parents
  TPoint ClientOrigin() const;
  TPoint ScreenToClient(TPoint p) const;
  TPoint ClientToScreen(TPoint p) const;

  TAlign Align() const { return FAlign; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return FAnchors; }
  void SetAnchors(TAnchors value);

  // ---- state ----
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, on a parent chain that is visible up to a shown form.
  bool Showing() const;
  bool Enabled() const { return FEnabled; }
  virtual void SetEnabled(bool value);

  TCursor Cursor() const { return FCursor; }
  void SetCursor(TCursor value);
  std::string Hint;
  bool ShowHint = false;

  // ---- look ----
  const TFont& Font() const { return FFont; }
  void SetFont(const TFont& font);  // also ends ParentFont
  bool ParentFont() const { return FParentFont; }
  void SetParentFont(bool value);
  const std::string& Caption() const { return FCaption; }
  void SetCaption(const std::string& value);
  const std::string& Text() const { return FCaption; }
  void SetText(const std::string& value) { SetCaption(value); }
  TColor Color() const { return FColor; }
  void SetColor(TColor value);

  // ---- painting ----
  // Marks the control's area for repainting at the loop's next turn.
  void Invalidate();
  void InvalidateRect(const TRect& r);  // in client coordinates
  // Paints the control now (what it covers of its form) and presents it.
  virtual void Repaint();
  // Paints whatever of the form is waiting to be repainted, now.
  void Update();
  // Draws the control, and its children, into the form's backing bitmap, clipped to clip
  // (form coordinates). Called by the form in z-order, parents first.
  virtual void PaintControl(const TRect& clip);

  // ---- events ----
  TNotifyEvent OnClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;

  virtual void Click();

  // Entry points of the input routing (the application calls these).
  void DispatchMouseDown(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseMove(TShiftState shift, int x, int y);
  void DispatchMouseUp(TMouseButton button, TShiftState shift, int x, int y);
  void DispatchMouseEnter() { MouseEnter(); }
  void DispatchMouseLeave() { MouseLeave(); }

 protected:
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseMove(TShiftState Shift, int X, int Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y);
  virtual void MouseEnter();  // the pointer came onto the control
  virtual void MouseLeave();  // the pointer left it
  virtual void FontChanged();
  virtual void TextChanged();
  virtual void EnabledChanged();
  virtual void VisibleChanged();
  virtual void ColorChanged();
  virtual void Resized() {}  // after the size changed
  virtual void ParentChanged() {}
  virtual void PropagateFont() {}  // windowed controls pass a new font on to their children

  // Sets the font without ending ParentFont (the parent's font arriving).
  void ApplyFont(const TFont& font);
  // Tells the parent to lay out its aligned and anchored children again.
  void RequestAlign();
  // Changes the bounds as the parent's layout asks, keeping the anchor reference.
  void LayoutBounds(const TRect& r);
  void RecordAnchorReference();

  TFont FFont;
  TColor FColor = clBtnFace;
  std::string FCaption;
  bool FVisible = true;
  bool FEnabled = true;
  bool FClickOnRelease = true;  // a left press and release over the control raise Click

 private:
  friend class TWinControl;
  void ChangeBounds(int ALeft, int ATop, int AWidth, int AHeight);

  TWinControl* FParent = nullptr;
  int FLeft = 0;
  int FTop = 0;
  int FWidth = 0;
  int FHeight = 0;
  TAlign FAlign = alNone;
  TAnchors FAnchors = akLeft | akTop;
  // The bounds and the parent's client size that anchored children keep their distances from.
  TRect FAnchorBounds;
  TPoint FAnchorParentSize{-1, -1};
  bool FParentFont = true;
  bool FClicked = false;  // a left press is waiting for its release
  TCursor FCursor = crDefault;
};
