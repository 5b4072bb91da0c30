/*
 * Hands painting to the OnPaint handler; without one, nothing is drawn.
 */
#include "platform/ui/PaintBox.h"

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

void TPaintBox::Paint() {
  if (OnPaint) OnPaint(this);
}
