#pragma once
// A panel that paints its face from a pattern holder's screen pattern, at its own place in its
// form, so that the panels of a form show one seamless texture. Bevels and caption are drawn
// over the pattern; the border band between the bevels shows the pattern too.
#include <functional>

#include "controls/decor/PatternHolder.h"
#include "platform/ui/Panel.h"

using TPatternPanelPaint = std::function<void(TObject* Sender, TCanvas& ACanvas)>;

class TPatternPanel : public TCustomPanel {
 public:
  explicit TPatternPanel(TComponent* AOwner);

  // Not owned: the panel forgets the holder when the holder goes away.
  TPatternHolder* PatternHolder() const { return FPatternHolder; }
  void SetPatternHolder(TPatternHolder* Value);

  // Raised at the end of every paint, with the panel's canvas.
  TPatternPanelPaint OnPaint;

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;

 private:
  // The pattern face: the pattern, the bevels with the border band between them, the caption.
  void PaintPattern();
  void PaintCaption(TCanvas& canvas, TRect r);

  TPatternHolder* FPatternHolder = nullptr;
};
