/*
 * Turns a decode request into command-line arguments and back, both in one fixed order of fields.
 * Parsing is strict: a wrong count, kind or number yields nothing rather than a partly filled
 * call.
 */
#include "platform/graphics/DecoderCall.h"

#include <charconv>
#include <cstring>
#include <type_traits>

#include "platform/graphics/LibraryDecode.h"

namespace {

constexpr int kArguments = 7;  // the program's name, kDecodePictureArgument and five values

template <class TNumber>
std::optional<TNumber> Number(const char* text) {
  TNumber value{};
  const char* end = text + std::strlen(text);
  const auto [stop, error] = std::from_chars(text, end, value);
  // Parsing stops at the first unusable character, so "12x" leaves stop short of end and is
  // refused, as are an empty text and a number too large for TNumber.
  if (error != std::errc() || stop != end) return std::nullopt;
  if constexpr (std::is_signed_v<TNumber>)
    if (value < 0) return std::nullopt;
  return value;
}

}  // namespace

std::vector<std::string> DecoderArguments(const TDecoderCall& call) {
  return {std::string(kDecodePictureArgument), call.Type,
          std::to_string(call.Width),          std::to_string(call.Height),
          std::to_string(call.MaxBytes),       std::to_string(call.Time.count())};
}

bool IsDecoderCall(int argc, const char* const* argv) { return argc >= 2 && argv[1] == kDecodePictureArgument; }

std::optional<TDecoderCall> ParseDecoderCall(int argc, const char* const* argv) {
  // The count is tested before argv[2] is touched, which also makes the reads up to argv[6] below
  // valid.
  if (!IsDecoderCall(argc, argv) || argc != kArguments || !IsLibraryType(argv[2])) return std::nullopt;
  const auto width = Number<int>(argv[3]);
  const auto height = Number<int>(argv[4]);
  const auto maxBytes = Number<std::size_t>(argv[5]);
  const auto time = Number<long long>(argv[6]);
  if (!width || !height || !maxBytes || !time) return std::nullopt;
  return TDecoderCall{argv[2], *width, *height, *maxBytes, std::chrono::milliseconds(*time)};
}
