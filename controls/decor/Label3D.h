#pragma once
// A label that draws its caption three times: a highlight copy moved up and left, a shadow copy
// moved down and right, and the caption on top, so that the text looks raised or engraved.
// Everything else (layout, automatic size, the disabled look) is the ordinary label's.
#include "platform/ui/Label.h"

class TLabel3D : public TCustomLabel {
 public:
  explicit TLabel3D(TComponent* AOwner);

  // Colour of the copy moved up and left; clNone leaves it out.
  TColor FontHighLight() const { return FFontHighLight; }
  void SetFontHighLight(TColor Value);
  // Colour of the copy moved down and right; clNone leaves it out.
  TColor FontShadow() const { return FFontShadow; }
  void SetFontShadow(TColor Value);
  // Distance of both copies from the caption, 0 to 10 pixels; other values are ignored.
  int Displacement() const { return FDisplacement; }
  void SetDisplacement(int Value);

  static constexpr int MaxDisplacement = 10;

 protected:
  // Draws the copies and the caption; when measuring (DT_CALCRECT) the last call decides, so
  // the measured size is the plain caption's.
  void DoDrawText(TRect& rect, unsigned flags) override;

 private:
  // The label's look changed: draw it again now, over what is on the screen.
  void Redraw();
  void DrawCopy(const std::string& text, TRect& rect, unsigned flags, TColor color);

  TColor FFontHighLight = clBtnHighlight;
  TColor FFontShadow = clBtnShadow;
  int FDisplacement = 1;
};
