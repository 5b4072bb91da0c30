#pragma once
// What a decoder process is asked and what it answers. The program starts its own executable as
//   program --decode-picture TYPE WIDTH HEIGHT MAXBYTES MILLISECONDS
// with the picture's bytes as its standard input (already read and checked by the program, so
// the decoder opens no path of its own), and reads the answer from its standard output: a header
// (kDecoderAnswerMagic, the width and the height) and then the rows of 0xAARRGGBB pixels, top
// to bottom. A decoder that fails answers nothing and ends with a status other than 0.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kDecodePictureArgument = "--decode-picture";

struct TDecoderCall {
  std::string Type;  // the picture's kind, as PictureKind names it
  int Width = 0;     // the size drawings (SVG) are rasterised at; 0 x 0 for other kinds
  int Height = 0;
  std::size_t MaxBytes = 0;           // memory the decode may take beyond the program's own
  std::chrono::milliseconds Time{0};  // processor time the decode may take
};

// The arguments after the program's name.
std::vector<std::string> DecoderArguments(const TDecoderCall& call);
// Whether the command line starts a decoder process.
bool IsDecoderCall(int argc, const char* const* argv);
// The call a decoder's command line makes; nothing when it is not one or not well formed.
std::optional<TDecoderCall> ParseDecoderCall(int argc, const char* const* argv);

struct TDecoderAnswerHeader {
  char Magic[4];
  std::uint32_t Width;
  std::uint32_t Height;
};
inline constexpr char kDecoderAnswerMagic[4] = {'T', 'D', 'P', 'X'};

// Built with a sanitizer that reserves the address space for its own bookkeeping: a decoder
// process is then held to its memory through the sanitizer's options, not an address-space
// limit (which would stop the sanitizer itself).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kAddressSpaceSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
inline constexpr bool kAddressSpaceSanitizer = true;
#else
inline constexpr bool kAddressSpaceSanitizer = false;
#endif
#else
inline constexpr bool kAddressSpaceSanitizer = false;
#endif
