#pragma once
// The base of the sliding controls (button bars, menus, the menu manager): a windowed control
// that acts on its own, tick by tick, on its animation timer, with a bevelled look derived from
// its face colour. Descendants implement SlideTick and rebuild their prepared picture whenever
// ImageValid has been cleared.
#include <memory>

#include "controls/sliding/BevelColors.h"
#include "controls/sliding/SlideTimerThread.h"
#include "controls/sliding/SlideTypes.h"
#include "platform/ui/CustomControl.h"

class TSlideControl : public TCustomControl {
 public:
  explicit TSlideControl(TComponent* AOwner);
  // Ends the timer before anything of the control goes: no tick reaches a control being destroyed.
  ~TSlideControl() override;

  // The control's own timer; its ticks run SlideTick of the control's actual class.
  TSlideTimerThread* TimerThread() const { return FTimerThread.get(); }
  // True while the timer is not paused: the control is moving, or open and waiting to close.
  bool TimerRunning() const;
  void PauseTimer();
  void ResumeTimer();

  // Milliseconds between ticks, 50 at first; values outside 1 to 1000 are ignored.
  int Interval() const { return FInterval; }
  void SetInterval(int Value);

  // Width of the bevel in pixels, 1 at first; negative widths are ignored.
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int Value);

  // While Custom is set, look changes (bevel width, colour, font, caption) neither recompute the
  // derived colours nor repaint; turning it off repaints with the colours derived last.
  bool Custom() const { return FCustom; }
  void SetCustom(bool Value);

  TColor HighlightColor() const { return FHighlightColor; }
  TColor ShadowColor() const { return FShadowColor; }
  TColor DisabledColor() const { return FDisabledColor; }
  // Derives the three colours above from Color.
  void UpdateBevelColors();

  // False when a descendant must rebuild its prepared picture at the next paint.
  bool ImageValid() const { return FImageValid; }

  // Raised by a descendant's tick when the closed control starts to open.
  TNotifyEvent OnSlideOpen;

  // One step of the control's animation; Sender is the timer. Runs on the user-interface thread.
  virtual void SlideTick(TObject* Sender) = 0;

 protected:
  void ColorChanged() override;
  void FontChanged() override;
  void TextChanged() override;
  void BeforeDestruction() override;
  // The look changed: unless Custom, the prepared picture is stale and the control repaints now.
  void LookChanged();
  // Stops the timer for good and drops its queued ticks; descendants call it first in their
  // destructors, before releasing what a tick would use.
  void EndTimer();

  int FInterval = 50;
  int FBevelWidth = 1;
  bool FCustom = false;
  TColor FHighlightColor = clBtnHighlight;
  TColor FShadowColor = clBtnShadow;
  TColor FDisabledColor = clBtnShadow;
  bool FImageValid = false;

 private:
  std::unique_ptr<TSlideTimerThread> FTimerThread;
};
