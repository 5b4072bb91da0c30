#include "platform/graphics/PicturePng.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"

namespace {

// Ancillary chunks (text, colour profiles) larger than this are refused: a compressed text
// chunk may inflate to any size.
constexpr png_alloc_size_t kMaxChunkBytes = 8u << 20;
constexpr png_uint_32 kMaxKeptChunks = 1000;

// Bytes given to the decoder at a time; it is fed no further once the last row has come.
constexpr std::size_t kPieceBytes = 64u << 10;

// Everything the decoding steps share. The steps hold no object with a destructor of their own,
// as the library's errors jump out of them; what they fill belongs to the caller, and the kept
// rows (malloc'd) are freed by the caller.
struct TPngJob {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  const TDecodeLimits* Limits = nullptr;
  char Message[160] = {};
  png_uint_32 Width = 0;
  png_uint_32 Height = 0;
  bool Interlaced = false;
  int Factor = 1;  // every Factor-th row and column is kept
  std::size_t RowsExpected = 0;
  std::size_t RowsSeen = 0;
  bool Ended = false;
  TBitmap* Out = nullptr;
  // An interlaced picture's kept rows at full width, filled pass by pass; reduced at the end.
  TPixel* Kept = nullptr;
};

TPngJob& JobOf(png_structp png) { return *static_cast<TPngJob*>(png_get_progressive_ptr(png)); }

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
  auto* job = static_cast<TPngJob*>(png_get_error_ptr(png));
  std::snprintf(job->Message, sizeof job->Message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

std::size_t CeilDiv(std::size_t a, std::size_t b) { return (a + b - 1) / b; }

// Rows the decoder hands over: each pass of an interlaced picture gives the rows it has pixels
// in, a picture that is not interlaced every row once.
std::size_t RowsExpected(png_uint_32 width, png_uint_32 height, bool interlaced) {
  if (!interlaced) return height;
  std::size_t rows = 0;
  for (int pass = 0; pass < 7; ++pass)
    if (PNG_PASS_COLS(width, pass) > 0) rows += PNG_PASS_ROWS(height, pass);
  return rows;
}

// The header is read: the library is set up to give 0xAARRGGBB rows, the reduction follows from
// the picture's size and the limits' box, and the reduced picture's memory is taken.
void OnHeader(png_structp png, png_infop info) {
  TPngJob& job = JobOf(png);
  job.Width = png_get_image_width(png, info);
  job.Height = png_get_image_height(png, info);
  png_set_expand(png);  // palettes, small greys and transparent colours to 8-bit channels
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
  job.Interlaced = png_set_interlace_handling(png) > 1;
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<png_size_t>(job.Width) * sizeof(TPixel))
    png_error(png, "unexpected row layout");
  job.Factor = job.Limits->Reduction(job.Width, job.Height, kMaxBmpDimension, false);
  job.RowsExpected = RowsExpected(job.Width, job.Height, job.Interlaced);
  const std::size_t factor = static_cast<std::size_t>(job.Factor);
  const std::size_t outWidth = CeilDiv(job.Width, factor), outHeight = CeilDiv(job.Height, factor);
  const bool keepRows = job.Interlaced && factor > 1;
  const std::size_t keptBytes = keepRows ? outHeight * job.Width * sizeof(TPixel) : 0;
  if (outWidth * outHeight * sizeof(TPixel) + keptBytes > job.Limits->MaxBytes)
    png_error(png, "picture needs too much memory");
  try {
    job.Out->SetSize(static_cast<int>(outWidth), static_cast<int>(outHeight));
  } catch (...) {
    png_error(png, "no memory for the picture");
  }
  if (keepRows) {
    job.Kept = static_cast<TPixel*>(std::calloc(outHeight * job.Width, sizeof(TPixel)));
    if (!job.Kept) png_error(png, "no memory for the picture");
  }
}

// One row of one pass: kept when its number is a multiple of the reduction, every Factor-th
// pixel of it (an interlaced picture's rows are completed pass by pass first).
void OnRow(png_structp png, png_bytep row, png_uint_32 y, int) {
  TPngJob& job = JobOf(png);
  if (!row) return;
  ++job.RowsSeen;
  if (job.Limits->Expired()) png_error(png, "decoding took too long");
  const auto factor = static_cast<png_uint_32>(job.Factor);
  if (y % factor != 0) return;
  TPixel* out = job.Out->ScanLine(static_cast<int>(y / factor));
  if (job.Interlaced) {
    TPixel* full = job.Kept ? job.Kept + static_cast<std::size_t>(y / factor) * job.Width : out;
    png_progressive_combine_row(png, reinterpret_cast<png_bytep>(full), row);
    return;
  }
  const auto* pixels = reinterpret_cast<const TPixel*>(row);
  const int width = job.Out->Width();
  for (int x = 0; x < width; ++x) std::memcpy(&out[x], &pixels[static_cast<std::size_t>(x) * factor], sizeof(TPixel));
}

void OnEnd(png_structp png, png_infop) { JobOf(png).Ended = true; }

bool CreateReader(TPngJob& job) {
  job.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &job, OnError, OnWarning);
  if (!job.Png) return false;
  job.Info = png_create_info_struct(job.Png);
  return job.Info != nullptr;
}

// Feeds the file to the decoder piece by piece until its last row has come (data beyond the rows
// is never inflated) or the limits' time has passed.
bool Feed(TPngJob& job, std::string_view bytes) {
  if (setjmp(png_jmpbuf(job.Png))) return false;
  png_set_user_limits(job.Png, kMaxBmpDimension, kMaxBmpDimension);
  png_set_chunk_malloc_max(job.Png, kMaxChunkBytes);
  png_set_chunk_cache_max(job.Png, kMaxKeptChunks);
  png_set_progressive_read_fn(job.Png, &job, OnHeader, OnRow, OnEnd);
  auto* data = reinterpret_cast<png_bytep>(const_cast<char*>(bytes.data()));
  for (std::size_t at = 0; at < bytes.size(); at += kPieceBytes) {
    if (job.Ended || (job.RowsExpected > 0 && job.RowsSeen == job.RowsExpected)) break;
    if (job.Limits->Expired()) png_error(job.Png, "decoding took too long");
    png_process_data(job.Png, job.Info, data + at, std::min(kPieceBytes, bytes.size() - at));
  }
  if (job.RowsExpected == 0 || job.RowsSeen < job.RowsExpected) png_error(job.Png, "picture data ends early");
  return true;
}

// Every Factor-th pixel of the kept rows of an interlaced picture into the reduced picture.
void ReduceKeptRows(const TPngJob& job) {
  const std::size_t factor = static_cast<std::size_t>(job.Factor);
  for (int y = 0; y < job.Out->Height(); ++y) {
    const TPixel* from = job.Kept + static_cast<std::size_t>(y) * job.Width;
    TPixel* to = job.Out->ScanLine(y);
    for (int x = 0; x < job.Out->Width(); ++x) to[x] = from[static_cast<std::size_t>(x) * factor];
  }
}

// Decodes into out at the reduction; false with the reason in job.Message.
bool Decode(TPngJob& job, std::string_view bytes) {
  if (!CreateReader(job)) {
    std::snprintf(job.Message, sizeof job.Message, "no memory for the decoder");
    return false;
  }
  const bool fed = Feed(job, bytes);
  if (fed && job.Kept) ReduceKeptRows(job);
  std::free(job.Kept);
  job.Kept = nullptr;
  return fed;
}

bool AnyTransparent(const TBitmap& bitmap) {
  const TPixel* pixel = bitmap.Bits();
  const TPixel* end = pixel + static_cast<std::size_t>(bitmap.Width()) * bitmap.Height();
  return std::any_of(pixel, end, [](TPixel p) { return (p >> 24) != 0xFF; });
}

}  // namespace

void DecodePng(std::string_view bytes, const TDecodeLimits& limits, TBitmap& bitmap) {
  TPngJob job;
  job.Limits = &limits;
  TBitmap fresh;
  job.Out = &fresh;
  const bool decoded = Decode(job, bytes);
  png_destroy_read_struct(&job.Png, &job.Info, nullptr);
  if (!decoded) throw EGraphicError(std::string("cannot decode PNG picture: ") + job.Message);
  fresh.AlphaChannel = AnyTransparent(fresh);
  fresh.PixelFormat = fresh.AlphaChannel ? pf32bit : pf24bit;
  bitmap.Exchange(fresh);
  bitmap.Palette.clear();
}
