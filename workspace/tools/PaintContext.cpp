/*
 * Carries a tool's drawing to both the bitmap and the screen; in rainbow mode DrawOnBoth chains
 * DrawTracked and ShowArea.
 */
#include "workspace/tools/PaintContext.h"

#include "workspace/PaintRules.h"

bool TPaintContext::MultiPenPoints(TPoint P, std::array<TPoint, 8>& Points) const {
  return MultiPenStar(P, Centre, Points);
}

TRect TPaintContext::DrawTracked(const std::function<void(TCanvas&)>& Draw) {
  TCanvas& drawing = Drawing.Canvas();
  drawing.TakeChanged();  // what earlier operations touched is not this one's
  Draw(drawing);
  return drawing.TakeChanged();
}

void TPaintContext::ShowArea(const TRect& R) {
  if (!R.IsEmpty()) Screen.CopyRect(R, Drawing.Canvas(), R);
}

void TPaintContext::DrawOnBoth(const std::function<void(TCanvas&)>& Draw) {
  if (Modes.Rainbow) {
    ShowArea(DrawTracked(Draw));
    return;
  }
  // Draw runs twice here, so it must not change state that its second run reads.
  Draw(Drawing.Canvas());
  Draw(Screen);
}
