#pragma once
// A strip of picture buttons that rests collapsed to its handle and slides open, a few pixels per
// tick, while the pointer is over it; it slides shut again when the pointer leaves. One bitmap
// holds the handle and the buttons side by side (segment 0 is the handle); the bar shows as much
// of it as its current width allows. Pressing and releasing on a button raises the button events
// with the button's index, the handle always being reported as 0.
//
// The slide menu derives from this class: it slides vertically and replaces the tick, the hit
// test, the frame drawing, the release and the painting, and keeps everything else here.
#include <string>

#include "controls/sliding/SlideControl.h"
#include "controls/sliding/SlideTypes.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/StringList.h"

class TSlideButtonBar : public TSlideControl {
 public:
  explicit TSlideButtonBar(TComponent* AOwner);
  ~TSlideButtonBar() override;

  // ---- settings ----
  // While false, ticks change nothing: the bar neither opens nor closes, and its timer rests.
  // Made active again, the bar moves to where the pointer wants it.
  bool Active() const { return FActive; }
  virtual void SetActive(bool value);

  // The handle and the buttons side by side; the setter takes a copy.
  const TBitmap& Bitmap() const { return FBitmap; }
  void SetBitmap(const TBitmap& value);
  // Segments in Bitmap, handle included: 1 to 255; other values are ignored.
  int ButtonCount() const { return FButtonCount; }
  void SetButtonCount(int value);

  int BtnOffSet = 0;  // inset of a button's frame from its cell on every side
  TSlideBDirection Direction = slbToRight;
  int StepIn = 12;           // pixels taken off per tick while closing
  int StepOut = 24;          // pixels added per tick while opening
  bool CloseOnClick = true;  // a click on a button snaps the bar shut at the next tick

  // Hint text of each segment by index (0 is the handle); the setter takes a copy.
  const TStringList& Hints() const { return FHints; }
  TStringList& Hints() { return FHints; }
  void SetHints(const TStringList& value) { FHints.Assign(value); }

  // ---- the chain of bars and the manager they belong to (links cleared when those go) ----
  TSlideMenuMan* MenuManager() const { return FMenuManager; }
  void SetMenuManager(TSlideMenuMan* value);
  TSlideButtonBar* MenuPrior() const { return FMenuPrior; }
  void SetMenuPrior(TSlideButtonBar* value);
  TSlideButtonBar* MenuNext() const { return FMenuNext; }
  void SetMenuNext(TSlideButtonBar* value);

  // Hides this bar and every bar after it, last first, letting pending messages run and pausing
  // 50 ms before each; safe when a bar of the chain is destroyed meanwhile.
  void HideChain();
  // Shows this bar and every bar after it, first first.
  void ShowChain();

  // Makes Hints[Index] the bar's hint (the handle's for an index equal to ButtonCount).
  void UpdateHint(int Index);

  // ---- events ----
  TSlideBtnBarDownEvent OnButtonDown;    // a button went down on the open bar
  TSlideBtnBarMoveEvent OnButtonMove;    // the pointer moved over the open bar (or the keyboard selection)
  TSlideBtnBarUpEvent OnButtonUp;        // a button was released
  TSlideBtnBarClickEvent OnButtonClick;  // released inside the button pressed, or chosen by keyboard
  TNotifyEvent OnButtonChange;           // the framed button changed

  // ---- state (shared with the slide menu) ----
  bool Tracking = false;  // a mouse button is held on the open bar: ticks do not close it
  int RightEdge = 0;      // fixed right edge of a bar opening to the left, taken at the first tick
  int ButtonWidth = 24;   // Bitmap width / ButtonCount
  int ButtonHeight = 24;  // Bitmap height / ButtonCount (rows of the slide menu)

  // Ticks widen the bar (true) or narrow it (false).
  bool WantOpen() const { return FWantOpen; }
  // The current button, -1 for none.
  int HotIndex() const { return FHotIndex; }
  // This bar holds the keyboard selection of its chain.
  bool KeyFocused() const { return FKeyFocused; }

  // ---- intents: what the pointer or the keyboard wants of the bar ----
  // The bar slides open, as when the pointer comes onto it, waking its timer.
  void SlideOpen();
  // The bar slides shut, as when the pointer leaves it.
  void SlideShut();
  // The bar takes its chain's keyboard selection and is wanted open; an active bar wakes its
  // timer and selects row 0, an inactive one holds the selection without opening.
  void TakeKeySelection();
  // Row becomes the current button by keyboard: framed, its hint shown and OnButtonMove raised
  // with the frame's corner, as a move of the pointer would.
  void SelectRowByKey(int Row);
  // The keyboard chooses the current button: the selection goes, the bar slides shut (snapping
  // shut at the next tick with CloseOnClick) and OnButtonClick is raised, unless the row cannot be
  // chosen (KeySkipsRow: disabled or changed since it was selected).
  void ChooseByKey();
  // The keyboard selection goes (when held) and the bar slides shut.
  void DropKeySelection();

  // Keyboard navigation passes over this row once (a slide menu's separators and disabled items);
  // every row of a plain bar can be selected.
  virtual bool KeySkipsRow(int) { return false; }

  // Index of the segment under a client point (the handle of a left-opening bar is ButtonCount);
  // -1 when the bitmap holds no segment.
  virtual int ButtonAt(int X, int Y);
  // Removes the previous frame and frames button HotIndex(), raised or pressed; OnButtonChange
  // is raised when the framed button changed.
  void DrawHotButton(bool Pressed);

  // One step of the horizontal animation.
  void SlideTick(TObject* Sender) override;

 protected:
  // Keeps the next bar of a chain packed against this one; a horizontal bar leaves it where it is.
  virtual void AlignNextMenu() {}

  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseMove(TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // The frame of the hot button, as each kind of bar draws it: the client rectangle of button
  // HotIndex(), the frame drawn in it, and the picture put back where a frame was.
  virtual TRect HotButtonRect() const;
  virtual void DrawButtonFrame(TCanvas& canvas, const TRect& r, bool Pressed);
  virtual void RemoveButtonFrame(TCanvas& canvas, const TRect& r);
  // The client rectangle of the button framed last (empty before the first), and whether that
  // frame was drawn pressed.
  const TRect& ButtonRect() const { return FButtonRect; }
  bool HotPressed() const { return FHotPressed; }

  // Reported index of a segment: the handle of a left-opening bar (ButtonCount) is 0.
  int ReportedIndex(int index) const { return index == FButtonCount ? 0 : index; }
  // The bar is at its open width and height: only then do presses and moves act on buttons.
  bool FullyOpen() const { return FBitmap.Width() <= Width() && FBitmap.Height() <= Height(); }
  // The manager this bar belongs to drives the chain from the keyboard just now: the bar then
  // ignores presses, moves and releases apart from the control's own mouse events.
  bool ManagerKeyboardMode() const;

  TBitmap FBitmap;
  bool FWantOpen = false;    // ticks widen the bar (true) or narrow it (false)
  int FHotIndex = -1;        // the current button, -1 for none
  bool FCloseNow = false;    // the next tick closes the bar at once
  bool FKeyFocused = false;  // this bar holds the keyboard selection of its chain

 private:
  void ComputeButtonSize();
  void OpenStep();
  void CloseStep();
  // Sets the width, moving the left edge for a bar whose handle is at its right end.
  void SetBarWidth(int width, int left);
  int ClosedLeft() const { return Direction == slbToLeft ? RightEdge - ButtonWidth : Left(); }
  // The picture's rectangle that shows at client rectangle r with no button framed.
  TRect PlainSource(const TRect& r) const;
  void Link(TSlideButtonBar*& field, TSlideButtonBar* value);

  TRect FButtonRect;
  int FLastHotIndex = -1;  // HotIndex when the frame was last drawn
  bool FHotPressed = false;
  bool FActive = true;
  int FButtonCount = 1;
  TStringList FHints;
  TSlideMenuMan* FMenuManager = nullptr;
  TSlideButtonBar* FMenuPrior = nullptr;
  TSlideButtonBar* FMenuNext = nullptr;
};
