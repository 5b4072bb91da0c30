#pragma once
// Presenting a window through SDL's own renderer, at the window's full pixel density: used where
// the window system is not X11 (Wayland). The window's pixels live in a streaming texture the
// size of its drawable; a present writes a rectangle of the backing there with each logical
// pixel as a Scale x Scale block, and a flush shows the texture one to one, so nothing is
// smoothed by the compositor or by the renderer.
#include <memory>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Geometry.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class TSdlRendererPresenter {
 public:
  // Null when SDL can make no renderer for the window.
  static std::unique_ptr<TSdlRendererPresenter> Create(SDL_Window* window, int scale);
  ~TSdlRendererPresenter();
  TSdlRendererPresenter(const TSdlRendererPresenter&) = delete;
  TSdlRendererPresenter& operator=(const TSdlRendererPresenter&) = delete;

  // Copies rect of backing (logical pixels) into the window's pixels; shown at the next Flush.
  void Present(const TBitmap& backing, const TRect& rect);
  // Shows what the presents since the last flush wrote.
  void Flush();

 private:
  TSdlRendererPresenter(SDL_Window* window, SDL_Renderer* renderer, int scale);
  // Makes the texture again when the drawable's size changed; false when there is none.
  bool FitTexture();

  SDL_Window* FWindow;
  SDL_Renderer* FRenderer;
  SDL_Texture* FTexture = nullptr;
  int FScale;
  int FWidth = 0;  // the texture, in physical pixels
  int FHeight = 0;
  bool FPending = false;
};
