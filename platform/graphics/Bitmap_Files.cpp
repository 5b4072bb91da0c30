// TBitmap's BMP files: loading through the reader, saving atomically through the writer.
#include <cstdio>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/InOutError.h"

// The pixel limit becomes a byte limit for the read, and file errors are rethrown as EGraphicError
// with their text kept.
TBmpFileBytes ReadBmpFile(const std::string& path, std::uint64_t maxPixels) {
  try {
    return ReadRegularFile(path, MaxBmpFileSize(maxPixels));
  } catch (const EInOutError& error) {
    throw EGraphicError(error.what());
  }
}

void TBitmap::LoadFromFile(const std::string& path, std::uint64_t maxPixels) {
  // The temporary holding the file's bytes lives until the full expression ends, so the span stays
  // valid throughout decoding.
  DecodeBmp(ReadBmpFile(path, maxPixels).Span(), *this, maxPixels);
}

void TBitmap::LoadFromMemory(std::string_view bytes, std::uint64_t maxPixels) {
  DecodeBmp({reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()}, *this, maxPixels);
}

void TBitmap::SaveToFile(const std::string& path) const {
  try {
    WriteFileAtomically(path, [this](std::FILE* stream) {
      // A short fwrite returns false, which stops WriteBmp, and that result is handed on to
      // WriteFileAtomically.
      return WriteBmp(*this, [stream](const unsigned char* data, std::size_t size) {
        return std::fwrite(data, 1, size, stream) == size;
      });
    });
  } catch (const EInOutError& error) {
    throw EGraphicError(error.what());
  }
}
