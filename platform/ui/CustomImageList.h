#pragma once
// An image list as a component: owned by a form like any other part of its design, so that the
// controls that draw its images can link to it and hear, through the removal notice, when it goes
// (FreeNotification) instead of drawing with a list that no longer exists.
#include "platform/graphics/ImageList.h"
#include "platform/ui/Component.h"

class TCustomImageList : public TComponent, public TImageList {
 public:
  explicit TCustomImageList(TComponent* AOwner, int width = 16, int height = 16)
      : TComponent(AOwner), TImageList(width, height) {}
};
