#pragma once
// The headless window system with its presents going to a real X window the size of the screen,
// through the presenter and the shared-memory backing store the program itself uses on X11, so a
// benchmark measures what presenting costs the program there. Input and time stay the headless
// backend's; every window's presents go to the one X window.
#include <memory>

#include "platform/backend/HeadlessBackend.h"

class TX11PresentingBackend final : public THeadlessBackend {
 public:
  // Null without an X display of at least width x height whose visual holds 0xRRGGBB pixels.
  static std::unique_ptr<TX11PresentingBackend> Create(int width, int height);
  ~TX11PresentingBackend() override;

  // Whether the server reads backing where it lies rather than from a staged copy.
  bool PresentsInPlace(const TBitmap& backing) const;

  TPixelStore* BackingStore(TWindowId window) override;
  void Present(TWindowId window, const TBitmap& backing, const TRect& rect) override;
  void Flush() override;

 private:
  struct TX11;
  TX11PresentingBackend(int width, int height, std::unique_ptr<TX11> x11);
  std::unique_ptr<TX11> FX11;
};
