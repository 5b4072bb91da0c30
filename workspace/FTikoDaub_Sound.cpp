// The sounds of the main window. The tool whose button is down brings its gesture sound (its
// entry's Sound); the drawing area's mouse handlers feed it the pointer's place across the screen
// and how far the pointer moved or how big the shape is. Commands play their cues. Each call
// posts one small event to the mixer and returns; with no sound, nothing happens.
#include <cmath>

#include "platform/audio/Sound.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"

float TFormTikoDaub::PanAt(const TControl& Control, int X) {
  const int width = Screen->Width();
  if (width <= 1) return 0.5f;
  return static_cast<float>(Control.ClientToScreen({X, 0}).X) / static_cast<float>(width - 1);
}

void TFormTikoDaub::StartGestureSound(const TToolSlot& Tool, int X) {
  const TToolEntry& entry = Tool.Entry;
  if (!Sound || entry.Sound == TToolSound::None) return;
  // The pan of a drawing-area point is a straight line in X: worked out once per gesture, so
  // that a move costs the user-interface thread next to nothing.
  const float left = PanAt(*FPaintBox, 0);
  FSoundPan = {left, PanAt(*FPaintBox, 1) - left};
  const bool shimmer = (entry.Rainbow && RainbowOn()) || (entry.MultiPen && MultiPenOn());
  Sound->StartGesture(entry.Sound, FSoundPan.At(X), shimmer);
}

void TFormTikoDaub::MoveGestureSound(int X, int Y) {
  if (!Sound) return;
  // A shape's size is the distance from its press (where the band started); a stroke's step is
  // the distance from where the pointer was last seen.
  const bool shaping = CurrentTool().Tool->Kind() == TPaintTool::TKind::Shape;
  const TPoint from = shaping ? FGesture.LastPoint : FGesture.Point;
  const float dx = static_cast<float>(X - from.X), dy = static_cast<float>(Y - from.Y);
  Sound->MoveGesture(FSoundPan.At(X), std::sqrt(dx * dx + dy * dy));
}

void TFormTikoDaub::EndGestureSound(int X) {
  if (!Sound) return;
  // The fill's bloop is the rainbow's when it fills in rainbow colours.
  Sound->EndGesture(FSoundPan.At(X), RainbowOn() && CurrentTool().Entry.Rainbow);
}

void TFormTikoDaub::PlayCue(TCue Cue, const TControl& From, float Value) {
  if (Sound) Sound->Play(Cue, PanAt(From, From.Width() / 2), Value);
}
