#pragma once
// Pictures from outside of the kinds only the image decoding library reads (GIF, SVG, TIFF,
// WebP, ...) are decoded in a short-lived decoder process (DecoderCall.h), so that a reader
// that crashes, loops or takes unbounded memory on a hostile file costs that process only: it
// is held to the decode's memory and processor time, ended at the decode's deadline, and its
// answer is read within the decode's memory. Whatever goes wrong, the picture counts as
// unreadable. Few decoder processes run at once; callers beyond that wait for one to end
// (within their deadline).
#include <sys/types.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DecodeLimits.h"

// Decoder processes at once: as many as the chooser has workers.
inline constexpr int kMaxDecoderProcesses = 2;

class TDecoderProcesses {
 public:
  // Decoders are started as program, an executable answering decoder calls.
  explicit TDecoderProcesses(std::string program, int maxRunning = kMaxDecoderProcesses);
  // Stops the decoders still running and waits for the decodes in progress to give up.
  ~TDecoderProcesses();
  TDecoderProcesses(const TDecoderProcesses&) = delete;
  TDecoderProcesses& operator=(const TDecoderProcesses&) = delete;

  // Decodes bytes of the type (as PictureKind names it) into bitmap, drawings rasterised at
  // width x height, within the limits' memory and by their deadline (TDecodeLimits::kDefaultTime
  // from now when they have none). Raises EGraphicError when the decoder fails, crashes,
  // is late, answers more than the limits' memory or anything but a whole picture; bitmap is
  // only changed on success. The decoder process has ended when this returns, either way.
  void Decode(std::string_view bytes, std::string_view type, int width, int height, const TDecodeLimits& limits,
              TBitmap& bitmap);

  // Ends the decoder processes running now; decodes asked for later are refused. For the
  // program's end: nothing then waits for a picture.
  void Stop();

  // Decoder processes started and not yet ended.
  int Running() const;

 private:
  class TSlot;
  class TChild;

  pid_t Start(const std::string_view type, int width, int height, const TDecodeLimits& limits, int input, int output,
              TDecodeLimits::TClock::time_point deadline);

  const std::string FProgram;
  const int FMaxRunning;
  mutable std::mutex FLock;
  std::condition_variable FChanged;
  std::set<pid_t> FRunning;  // started and not yet waited for: signalling them is safe
  int FDecoding = 0;         // decodes holding a slot
  bool FStopping = false;
};

// The program's decoder processes: its own executable (/proc/self/exe), which must hand a
// decoder call to RunPictureDecoder before anything else (DecoderMode.h). Called once at the
// start; until then pictures of the library's kinds from outside are refused as unreadable.
void UsePictureDecoder(const std::string& program);
// nullptr before UsePictureDecoder.
TDecoderProcesses* PictureDecoders();
// At the program's end: the running decoder processes end at once and no more start.
void StopPictureDecoders();
