#include "platform/graphics/PictureJpeg.h"

// The JPEG library's header needs the size types declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <csetjmp>
#include <cstring>
#include <string>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"

namespace {

// The library reports errors through a function that must not return: it jumps back to the
// decoding step that set up Jump, with the reason in Message.
struct TJpegError {
  jpeg_error_mgr Base;
  std::jmp_buf Jump;
  char Message[JMSG_LENGTH_MAX];
};

struct TJpegProgress {
  jpeg_progress_mgr Base;
  const TDecodeLimits* Limits;
};

[[noreturn]] void Fail(j_common_ptr info, const char* reason) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  std::snprintf(error->Message, sizeof error->Message, "%s", reason);
  std::longjmp(error->Jump, 1);
}

[[noreturn]] void OnError(j_common_ptr info) {
  auto* error = reinterpret_cast<TJpegError*>(info->err);
  char text[JMSG_LENGTH_MAX];
  (*info->err->format_message)(info, text);
  std::snprintf(error->Message, sizeof error->Message, "%s", text);
  std::longjmp(error->Jump, 1);
}

// Warnings (corrupt data the library decodes around) say nothing the program would show.
void OnMessage(j_common_ptr, int) {}

// Called as the library works through the file: scan after scan, row after row.
void OnProgress(j_common_ptr info) {
  const auto* progress = reinterpret_cast<const TJpegProgress*>(info->progress);
  if (info->is_decompressor && reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxJpegScans)
    Fail(info, "too many scans");
  if (progress->Limits->Expired()) Fail(info, "decoding took too long");
}

// Memory a file of several scans keeps for its coefficients until its last scan is read.
std::size_t CoefficientBytes(const jpeg_decompress_struct& info) {
  if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info))) return 0;
  std::size_t bytes = 0;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& component = info.comp_info[c];
    bytes += static_cast<std::size_t>(component.width_in_blocks + component.h_samp_factor) *
             (component.height_in_blocks + component.v_samp_factor) * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

// The scale denominator: the largest of 1, 2, 4 and 8 the limits' box allows.
unsigned ScaleDenominator(const jpeg_decompress_struct& info, const TDecodeLimits& limits) {
  return static_cast<unsigned>(limits.Reduction(info.image_width, info.image_height, 8, true));
}

// A CMYK row (as Adobe's programs write it, inverted) to 0xFFRRGGBB pixels.
void CmykToPixels(const JSAMPLE* cmyk, int width, bool inverted, TPixel* out) {
  for (int x = 0; x < width; ++x, cmyk += 4) {
    unsigned c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
    if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
    out[x] = 0xFF000000u | (c * k / 255) << 16 | (m * k / 255) << 8 | (y * k / 255);
  }
}

// Everything the decoding steps share. The steps hold no object with a destructor of their own,
// as the library's errors jump out of them: the library's memory is its own, freed with it, and
// the bitmap belongs to the caller.
struct TJpegJob {
  jpeg_decompress_struct Info;
  TJpegError Error;
  TJpegProgress Progress;
  const TDecodeLimits* Limits;
  TBitmap* Out;
};

bool CreateDecoder(TJpegJob& job) {
  if (setjmp(job.Error.Jump)) return false;
  jpeg_create_decompress(&job.Info);
  return true;
}

// Decodes the job's bytes, already given to the library; false (with Error.Message) on failure.
bool RunDecoder(TJpegJob& job) {
  jpeg_decompress_struct& info = job.Info;
  if (setjmp(job.Error.Jump)) return false;
  jpeg_read_header(&info, TRUE);
  info.scale_num = 1;
  info.scale_denom = ScaleDenominator(info, *job.Limits);
  const bool cmyk = info.num_components == 4;
  info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_calc_output_dimensions(&info);
  const std::size_t pictureBytes = static_cast<std::size_t>(info.output_width) * info.output_height * sizeof(TPixel);
  const std::size_t coefficients = CoefficientBytes(info);
  if (info.output_width > static_cast<unsigned>(kMaxBmpDimension) ||
      info.output_height > static_cast<unsigned>(kMaxBmpDimension) ||
      pictureBytes + coefficients > job.Limits->MaxBytes)
    Fail(reinterpret_cast<j_common_ptr>(&info), "picture needs too much memory");
  info.mem->max_memory_to_use = static_cast<long>(job.Limits->MaxBytes - pictureBytes);
  jpeg_start_decompress(&info);
  job.Out->SetSize(static_cast<int>(info.output_width), static_cast<int>(info.output_height));
  JSAMPARRAY cmykRow =
      cmyk ? (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, info.output_width * 4, 1)
           : nullptr;
  while (info.output_scanline < info.output_height) {
    TPixel* line = job.Out->ScanLine(static_cast<int>(info.output_scanline));
    JSAMPROW row = cmyk ? cmykRow[0] : reinterpret_cast<JSAMPROW>(line);
    if (jpeg_read_scanlines(&info, &row, 1) != 1)
      Fail(reinterpret_cast<j_common_ptr>(&info), "picture data ends early");
    if (cmyk) CmykToPixels(cmykRow[0], static_cast<int>(info.output_width), info.saw_Adobe_marker, line);
  }
  return true;
}

}  // namespace

void DecodeJpeg(std::string_view bytes, const TDecodeLimits& limits, TBitmap& bitmap) {
  TBitmap fresh;
  TJpegJob job{};
  job.Limits = &limits;
  job.Out = &fresh;
  job.Info.err = jpeg_std_error(&job.Error.Base);
  job.Error.Base.error_exit = OnError;
  job.Error.Base.emit_message = OnMessage;
  if (!CreateDecoder(job)) throw EGraphicError(std::string("cannot decode JPEG picture: ") + job.Error.Message);
  job.Progress.Base.progress_monitor = OnProgress;
  job.Progress.Limits = &limits;
  job.Info.progress = &job.Progress.Base;
  jpeg_mem_src(&job.Info, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  bool decoded = false;
  try {
    decoded = RunDecoder(job);
  } catch (...) {  // no memory for the bitmap
    jpeg_destroy_decompress(&job.Info);
    throw;
  }
  jpeg_destroy_decompress(&job.Info);
  if (!decoded) throw EGraphicError(std::string("cannot decode JPEG picture: ") + job.Error.Message);
  fresh.AlphaChannel = false;
  fresh.PixelFormat = pf24bit;
  bitmap.Exchange(fresh);
  bitmap.Palette.clear();
}
