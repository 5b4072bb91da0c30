#pragma once
// An image control: shows a picture at its own size from the top-left corner, centred, or
// stretched to the control; with Transparent the picture's transparent parts (its alpha, or for
// a picture without alpha the colour of its bottom-left pixel) let the parent show through; with AutoSize the control
// takes the picture's size.
#include "platform/graphics/Picture.h"
#include "platform/ui/CustomControl.h"

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* AOwner);

  // The picture (any kind TPicture loads); after loading into it, call PictureChanged.
  TPicture& Picture() { return FPicture; }
  void PictureChanged();

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool value);
  bool Center() const { return FCenter; }
  void SetCenter(bool value);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool value);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool value);

  // Where the picture lands, in client coordinates.
  TRect DestRect() const;

 protected:
  void Paint() override;

 private:
  void AdjustSize();

  TPicture FPicture;
  bool FAutoSize = false;
  bool FCenter = false;
  bool FStretch = false;
  bool FTransparent = false;
};
