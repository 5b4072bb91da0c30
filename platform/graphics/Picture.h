#pragma once
// A picture of any kind the program reads. A file counts as a picture by its extension, but it
// is decoded as the kind its content shows (whatever its name), each only once the size its
// header claims has been checked: BMP through the program's own reader, JPEG and PNG through
// readers of its own that keep to a decode's limits, the other kinds (GIF, ICO, CUR, SVG, TGA,
// TIFF, WebP, PCX, XPM, ...) through the image decoding library, in a decoder process of their
// own unless the limits say otherwise (DecoderProcess.h). Whatever the kind, the loaded picture
// is a bitmap of 32-bit pixels; pictures with transparent parts come with AlphaChannel set and
// their alpha in the pixels (0xAARRGGBB, not premultiplied).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodeLimits.h"

// Picture files of kinds other than BMP larger than this are refused unread: no picture the
// program takes needs more, and reading a huge (or sparse) file whole would take the memory.
inline constexpr std::uint64_t kMaxPictureFileSize = 64ull << 20;

class TPicture {
 public:
  TPicture();
  ~TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  // Raises EGraphicError for an extension of no known kind and for a file that cannot be read
  // (or is no regular file) or decoded; the picture held before stays in place then.
  void LoadFromFile(const std::string& path);
  // The same within limits: the picture may come out smaller than its file's, reduced towards
  // the limits' box (as far as its kind allows, never below the size it is drawn at there), and
  // a picture whose decoding would take more time or memory than the limits is refused as
  // unreadable.
  void LoadFromFile(const std::string& path, const TDecodeLimits& limits);
  // The program's own picture (a resource) from bytes in memory, decoded in this process;
  // extension names the kind, with or without its dot. Vector drawings (SVG) are rasterised at
  // width x height when a size is given (one of the two may be 0 to keep the drawing's
  // proportions), at their own size otherwise.
  void LoadFromMemory(std::string_view bytes, std::string_view extension, int width = 0, int height = 0);
  // A picture from outside in memory, within limits as LoadFromFile.
  void LoadFromMemory(std::string_view bytes, std::string_view extension, const TDecodeLimits& limits);

  // The loaded picture, or nullptr when there is none.
  TBitmap* Graphic() { return FBitmap.get(); }
  const TBitmap* Graphic() const { return FBitmap.get(); }
  int Width() const { return FBitmap ? FBitmap->Width() : 0; }
  int Height() const { return FBitmap ? FBitmap->Height() : 0; }
  bool Empty() const { return !FBitmap; }
  void Clear() { FBitmap.reset(); }

  // Whether LoadFromFile knows the kind of a file of this name.
  static bool IsKnownExtension(std::string_view extension);

 private:
  void Load(std::string_view bytes, std::string_view extension, int width, int height, const TDecodeLimits& limits);

  std::unique_ptr<TBitmap> FBitmap;
};

// A thread of the program's own that loads pictures calls this as it ends. The image decoding
// library keeps a per-thread record (the text of its last error) that it frees by itself only for
// threads it started.
void EndPictureThread();
