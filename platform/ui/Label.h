#pragma once
// Labels: a caption drawn with DrawText. DoDrawText is where a label's text drawing happens;
// labels of other looks replace it and keep the rest (layout, auto size, the face).
#include "platform/ui/CustomControl.h"

class TCustomLabel : public TGraphicControl {
 public:
  explicit TCustomLabel(TComponent* AOwner);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment value);
  TTextLayout Layout() const { return FLayout; }
  void SetLayout(TTextLayout value);
  bool WordWrap() const { return FWordWrap; }
  void SetWordWrap(bool value);
  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);
  bool ShowAccelChar() const { return FShowAccelChar; }
  void SetShowAccelChar(bool value);

  void Loaded() override;

 protected:
  // The text to show: the caption.
  virtual std::string GetLabelText() const { return Caption(); }
  // Draws (or with DT_CALCRECT measures) the label's text into rect with Canvas.
  virtual void DoDrawText(TRect& rect, unsigned flags);
  // Fills with Color unless Transparent, places the text by Layout, calls DoDrawText.
  void Paint() override;
  // With AutoSize, sizes the label to its text as DoDrawText measures it.
  virtual void AdjustBounds();
  void FontChanged() override;
  void TextChanged() override;

 private:
  unsigned DrawFlags() const;

  TAlignment FAlignment = taLeftJustify;
  TTextLayout FLayout = tlTop;
  bool FWordWrap = false;
  bool FAutoSize = true;
  bool FTransparent = false;
  bool FShowAccelChar = true;
};

class TLabel : public TCustomLabel {
 public:
  using TCustomLabel::TCustomLabel;
};
