/*
 * Keeps a window's pixels in a streaming texture and draws it through an SDL renderer. Present
 * fits the texture to the drawable, writes the scaled rectangle and sets FPending; Flush draws
 * once for however many presents came before it. The texture keeps its content between flushes, so
 * a present need cover only what changed, except after a size change, which starts again from
 * black.
 */
#include "platform/backend/SdlRendererPresent.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "platform/backend/ScaledCopy.h"

std::unique_ptr<TSdlRendererPresenter> TSdlRendererPresenter::Create(SDL_Window* window, int scale) {
  // Whole-texture copies only: no filtering would ever apply, nearest says so all the same.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) return nullptr;
  return std::unique_ptr<TSdlRendererPresenter>(new TSdlRendererPresenter(window, renderer, scale));
}

// The scale is at least 1 because Present divides by it.
TSdlRendererPresenter::TSdlRendererPresenter(SDL_Window* window, SDL_Renderer* renderer, int scale)
    : FWindow(window), FRenderer(renderer), FScale(std::max(scale, 1)) {}

TSdlRendererPresenter::~TSdlRendererPresenter() {
  // The texture goes first, since destroying the renderer frees its textures too.
  if (FTexture) SDL_DestroyTexture(FTexture);
  SDL_DestroyRenderer(FRenderer);
}

bool TSdlRendererPresenter::FitTexture() {
  int width = 0, height = 0;
  if (SDL_GetRendererOutputSize(FRenderer, &width, &height) != 0 || width <= 0 || height <= 0) return false;
  // Keeping a texture of the right size preserves what earlier presents wrote.
  if (FTexture && width == FWidth && height == FHeight) return true;
  if (FTexture) SDL_DestroyTexture(FTexture);
  // The backing's pixels as they lie in memory, their top byte ignored: the window is opaque.
  FTexture = SDL_CreateTexture(FRenderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
  if (!FTexture) return false;
  SDL_SetTextureBlendMode(FTexture, SDL_BLENDMODE_NONE);
  FWidth = width;
  FHeight = height;
  // A new texture holds nothing yet: black until the backing is presented over it.
  std::vector<Uint32> black(static_cast<std::size_t>(width) * height, 0xFF000000u);
  SDL_UpdateTexture(FTexture, nullptr, black.data(), width * 4);
  return true;
}

void TSdlRendererPresenter::Present(const TBitmap& backing, const TRect& rect) {
  if (!FitTexture()) return;
  // Clips to whole logical pixels that both the texture and the backing have: a drawable 1001 wide
  // at scale 2 takes 500, leaving the last column as it was.
  const TRect r = rect.Intersected(
      {0, 0, std::min(FWidth / FScale, backing.Width()), std::min(FHeight / FScale, backing.Height())});
  if (r.IsEmpty()) return;
  const int width = r.Width() * FScale, height = r.Height() * FScale;
  void* pixels = nullptr;
  int pitch = 0;
  const SDL_Rect area{r.Left * FScale, r.Top * FScale, width, height};
  if (SDL_LockTexture(FTexture, &area, &pixels, &pitch) != 0) return;
  // The locked pointer is already at the area's corner, so no offset is added; the pitch is in
  // bytes and becomes pixels of four bytes.
  CopyScaled(backing, r, FScale, static_cast<TPixel*>(pixels), static_cast<std::size_t>(pitch / 4));
  SDL_UnlockTexture(FTexture);
  FPending = true;
}

void TSdlRendererPresenter::Flush() {
  if (!FPending || !FTexture) return;
  FPending = false;
  SDL_RenderCopy(FRenderer, FTexture, nullptr, nullptr);
  SDL_RenderPresent(FRenderer);
}
