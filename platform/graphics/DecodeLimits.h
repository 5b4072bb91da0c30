#pragma once
// What decoding one picture may cost, and the size it is wanted at. A picture shown smaller than
// it is (a chooser cell, a photograph fitted to the drawing area) is decoded at a reduced scale
// where its kind allows, and a decode that would take more time or memory than its limits is
// given up, so that the picture counts as unreadable instead of holding the program.
#include <chrono>
#include <cstddef>

struct TDecodeLimits {
  using TClock = std::chrono::steady_clock;

  // Where the image decoding library's readers (the kinds other than BMP, JPEG and PNG) run: in
  // a decoder process of their own, so that a fault or a runaway in them costs that process
  // only (every picture from outside), or in this process (the program's own pictures, and the
  // decoder process itself).
  enum class TPlace { DecoderProcess, ThisProcess };
  TPlace Place = TPlace::DecoderProcess;

  // The box the picture is drawn fitted into (0 x 0: at its own size). A decoder that can read
  // a smaller picture reads the smallest of its scales still at least the fitted size.
  int FitWidth = 0;
  int FitHeight = 0;
  // Memory the decode may take for the picture and the decoder's own buffers.
  std::size_t MaxBytes = kDefaultBytes;
  // The decode gives up once this time has passed.
  TClock::time_point Deadline = TClock::time_point::max();

  // Room for the largest picture read whole (151 MB) or a progressive photograph of that size
  // (its coefficients take 113 MB), with its decoder's buffers.
  static constexpr std::size_t kDefaultBytes = 256u << 20;
  // A photograph of 8192 x 4608 decodes in well under a second on one core; ten times more means
  // a hostile file or a machine too busy to wait for it.
  static constexpr std::chrono::milliseconds kDefaultTime{3000};

  // Limits for a picture drawn into a box of that size (0 x 0: its own), counted from now.
  static TDecodeLimits Fitting(int fitWidth, int fitHeight, std::chrono::milliseconds time = kDefaultTime) {
    TDecodeLimits limits;
    limits.FitWidth = fitWidth;
    limits.FitHeight = fitHeight;
    limits.Deadline = TClock::now() + time;
    return limits;
  }

  bool Expired() const { return TClock::now() >= Deadline; }
  bool Fits() const { return FitWidth > 0 && FitHeight > 0; }

  // The largest reduction 1 / k, k a whole number up to maxFactor (and a power of two when
  // powersOfTwo), that leaves a width x height picture at least as large as it is drawn fitted
  // into the box: 1 when there is no box or the picture is drawn at its size or larger.
  int Reduction(long long width, long long height, int maxFactor, bool powersOfTwo) const;
};
