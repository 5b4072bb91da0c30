#pragma once
// Windowed controls: controls that hold child controls, lay them out by Align and Anchors, and
// have a window of their own in the platform's sense (CreateWnd/DestroyWnd mark its lifetime:
// created when the form's window appears, destroyed with it or with the control).
#include <vector>

#include "platform/ui/Control.h"

class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* AOwner);
  ~TWinControl() override;

  int ControlCount() const { return static_cast<int>(FControls.size()); }
  TControl* Controls(int index) const { return FControls[index]; }
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  bool ContainsControl(const TControl* control) const;  // a child at any depth

  // The deepest visible child (at any depth) under p, in client coordinates; nullptr when p
  // is on this control itself. The last inserted child lies on top.
  TControl* ControlAtPos(TPoint p) const;

  // Lays out the aligned children (edges in design order, then the client-aligned one) and
  // moves the anchored ones after a resize.
  void Realign();
  // The area the aligned children share (the client area less borders).
  virtual void AdjustClientRect(TRect& r) const;

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  void PaintControl(const TRect& clip) override;

  // The platform window: HandleAllocated once CreateWnd has run.
  bool HandleAllocated() const { return FHandleAllocated; }
  void HandleNeeded();   // creates the window of this control and its windowed children
  void DestroyHandle();  // and destroys them
  // A registered hot key (Application->RegisterHotKey with this control) was pressed.
  virtual void WMHotKey(int id);

 protected:
  virtual void CreateWnd();
  virtual void DestroyWnd();
  void BeforeDestruction() override;
  void PropagateFont() override;
  // Paints the control's own face; children are painted over it afterwards.
  virtual void PaintSelf(const TRect&) {}

 private:
  void AlignEdges(TRect& free);
  void MoveAnchored(TPoint oldSize);

  std::vector<TControl*> FControls;
  bool FHandleAllocated = false;
  bool FAligning = false;
  TPoint FLaidOutSize{-1, -1};
};
