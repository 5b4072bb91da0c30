#include "platform/graphics/DecoderProcess.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/DecoderCall.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/LibraryDecode.h"
#include "platform/graphics/Picture.h"
#include "tests/graphics/PictureMaker.h"
#include "tests/support/PictureDecoderInUse.h"
#include "tests/support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

const std::string kGif = EncodeGif(4, 2, {0, 1, 2, 3, 3, 2, 1, 0});
const std::string kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6' viewBox='0 0 10 6'>"
    "<rect x='0' y='0' width='5' height='6' fill='#00ff00'/></svg>";

TDecodeLimits Limits(std::chrono::milliseconds time = 3000ms, std::size_t maxBytes = 64u << 20) {
  TDecodeLimits limits = TDecodeLimits::Fitting(96, 96, time);
  limits.MaxBytes = maxBytes;
  return limits;
}

// No decoder process is left unwaited for: this test program has no child at all.
bool NoChildLeft() { return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD; }

// The decoder process reads the library's kinds as this process does, pixel for pixel.
TEST(DecoderProcess, DecodesAsTheLibraryDoesInProcess) {
  struct TCase {
    const char* Type;
    const std::string& Bytes;
    int Width, Height;
  };
  const TCase cases[] = {{"GIF", kGif, 0, 0}, {"SVG", kSvg, 40, 24}};
  TDecoderProcesses decoders(TD_PICTURE_DECODER);
  for (const TCase& c : cases) {
    TBitmap inProcess, outside;
    DecodeWithLibrary(c.Bytes, c.Type, c.Width, c.Height, inProcess);
    decoders.Decode(c.Bytes, c.Type, c.Width, c.Height, Limits(), outside);
    ASSERT_EQ(outside.Width(), inProcess.Width()) << c.Type;
    ASSERT_EQ(outside.Height(), inProcess.Height()) << c.Type;
    EXPECT_EQ(outside.AlphaChannel, inProcess.AlphaChannel) << c.Type;
    for (int y = 0; y < outside.Height(); ++y)
      for (int x = 0; x < outside.Width(); ++x)
        ASSERT_EQ(outside.ScanLine(y)[x], inProcess.ScanLine(y)[x]) << c.Type << " at " << x << "," << y;
  }
  TBitmap gif;
  decoders.Decode(kGif, "GIF", 0, 0, Limits(), gif);
  EXPECT_EQ(gif.ScanLine(0)[0], 0xFFFF0000u);
  EXPECT_EQ(gif.ScanLine(0)[2], 0xFF0000FFu);
  EXPECT_EQ(gif.ScanLine(0)[3] >> 24, 0u);  // the transparent colour
  EXPECT_TRUE(gif.AlphaChannel);
  EXPECT_EQ(decoders.Running(), 0);
  EXPECT_TRUE(NoChildLeft());
}

// Whatever a decoder does wrong, the picture is refused, the bitmap keeps what it held, and the
// decoder process is gone. A decoder that does not end by itself is given a short deadline; the
// others a long one, which a busy machine (or a sanitizer build) never reaches.
TEST(DecoderProcess, AFailingDecoderCostsOnlyItsPicture) {
  struct TCase {
    const char* Input;
    const char* Expected;  // in the message
    std::chrono::milliseconds Time = 60000ms;
  };
  const TCase cases[] = {
      {"probe:crash", "ended"},                     // a reader's fault (a sanitizer reports it, then ends)
      {"probe:abort", "ended"},                     // a reader giving up
      {"probe:hang", "too long", 2000ms},           // killed at the deadline
      {"probe:spin", "too long", 2000ms},           // the same, using the processor
      {"probe:silent", "without a whole picture"},  // ends well with no answer
      {"probe:garbage", "no picture"},              // answers something else
      {"probe:huge", "beyond the limits"},          // more than the decode's memory
      {"probe:short", "without a whole picture"},   // half a picture
      {"probe:flood", "more than its picture"},     // more than it announced
      {"probe:status", "status 3"},                 // a whole answer, then failure
      {"probe:linger", "signal 9", 10000ms},        // a whole answer, then no end
      // Stopped by its memory limit (a sanitizer build's by its sanitizer, which ends it).
      {"probe:bloat", kAddressSpaceSanitizer ? "ended" : "status 7"},
      {"GIF89a not really a picture", "status"},  // the real decoder, refusing
  };
  TDecoderProcesses decoders(TD_PICTURE_DECODER);
  for (const TCase& c : cases) {
    TBitmap bitmap(3, 2);
    bitmap.ScanLine(1)[2] = 0xFF123456u;
    try {
      decoders.Decode(c.Input, "GIF", 0, 0, Limits(c.Time), bitmap);
      ADD_FAILURE() << c.Input << " was taken";
    } catch (const EGraphicError& error) {
      EXPECT_NE(std::string(error.what()).find(c.Expected), std::string::npos) << c.Input << ": " << error.what();
    }
    EXPECT_EQ(bitmap.Width(), 3) << c.Input;
    EXPECT_EQ(bitmap.ScanLine(1)[2], 0xFF123456u) << c.Input;
    EXPECT_EQ(decoders.Running(), 0) << c.Input;
    EXPECT_TRUE(NoChildLeft()) << c.Input;
  }
}

// A decoder that is not there, or not a program, is a picture that cannot be read.
TEST(DecoderProcess, NoDecoderProgramIsAnUnreadablePicture) {
  TTempFolder temp;
  for (const std::string& program : {temp / "missing", temp.Write("not-a-program", "#")}) {
    TDecoderProcesses decoders(program);
    TBitmap bitmap;
    EXPECT_THROW(decoders.Decode(kGif, "GIF", 0, 0, Limits(), bitmap), EGraphicError) << program;
    EXPECT_TRUE(bitmap.Empty());
    EXPECT_TRUE(NoChildLeft());
  }
}

// At the program's end the running decoders end at once, not at their deadline, and no new one
// starts.
TEST(DecoderProcess, StoppingEndsRunningDecodersAndRefusesNewOnes) {
  TDecoderProcesses decoders(TD_PICTURE_DECODER);
  std::atomic<bool> refused{false};
  std::thread decoding([&] {
    TBitmap bitmap;
    try {
      decoders.Decode("probe:hang", "GIF", 0, 0, Limits(600000ms), bitmap);
    } catch (const EGraphicError&) {
      refused = true;
    }
  });
  while (decoders.Running() == 0) std::this_thread::sleep_for(1ms);
  decoders.Stop();
  decoding.join();  // long before the deadline of ten minutes
  EXPECT_TRUE(refused);
  EXPECT_EQ(decoders.Running(), 0);
  EXPECT_TRUE(NoChildLeft());
  TBitmap bitmap;
  EXPECT_THROW(decoders.Decode(kGif, "GIF", 0, 0, Limits(), bitmap), EGraphicError);
}

// However many threads decode, no more than kMaxDecoderProcesses decoders run at once, and each
// picture is decoded in its turn.
TEST(DecoderProcess, FewDecodersRunAtOnce) {
  TDecoderProcesses decoders(TD_PICTURE_DECODER);
  std::atomic<int> decoded{0};
  std::atomic<bool> done{false};
  int most = 0;
  std::vector<std::thread> threads;
  for (int i = 0; i < 5; ++i)
    threads.emplace_back([&] {
      TBitmap bitmap;
      decoders.Decode("probe:slow", "GIF", 0, 0, Limits(20000ms), bitmap);
      if (bitmap.Width() == 3) ++decoded;
    });
  std::thread watching([&] {
    while (!done) {
      most = std::max(most, decoders.Running());
      std::this_thread::sleep_for(100us);
    }
  });
  for (std::thread& thread : threads) thread.join();
  done = true;
  watching.join();
  EXPECT_EQ(decoded, 5);
  EXPECT_GE(most, 1);
  EXPECT_LE(most, kMaxDecoderProcesses);
}

// Pictures from files go through the program's decoder processes: a good one is read, and the
// hostile ones that crash or bloat the library's readers in process are refused, with this
// process unharmed.
TEST(DecoderProcess, PicturesFromOutsideAreDecodedApart) {
  TTempFolder temp;
  TPicture picture;
  picture.LoadFromFile(temp.Write("clip.gif", kGif), TDecodeLimits::Fitting(96, 96));
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Graphic()->ScanLine(1)[0] >> 24, 0u);
  picture.LoadFromFile(temp.Write("clip.svg", kSvg), TDecodeLimits::Fitting(20, 20));
  EXPECT_EQ(picture.Width(), 20);
  EXPECT_EQ(picture.Graphic()->ScanLine(0)[0], 0xFF00FF00u);
  // The program's own pictures are decoded in this process.
  picture.LoadFromMemory(kSvg, "svg", 10, 6);
  EXPECT_EQ(picture.Width(), 10);
  EXPECT_TRUE(NoChildLeft());
}

}  // namespace
