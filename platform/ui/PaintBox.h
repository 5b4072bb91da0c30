#pragma once
// A paint box: an area that its OnPaint handler draws through Canvas. Nothing is erased before
// OnPaint; its canvas keeps the pens, brushes and font the program set on it.
#include "platform/ui/CustomControl.h"

class TPaintBox : public TGraphicControl {
 public:
  explicit TPaintBox(TComponent* AOwner);
  TNotifyEvent OnPaint;

 protected:
  void Paint() override;
};
