#pragma once
// Splits the text sources of resources into lines, counting them for error messages.
#include <string_view>

class TTextLines {
 public:
  explicit TTextLines(std::string_view text) : FRest(text) {}

  // The next line without its "\n" or "\r\n"; false at the end of the text.
  bool Next(std::string_view& line) {
    if (FRest.empty()) return false;
    const auto end = FRest.find('\n');
    line = FRest.substr(0, end);
    FRest = end == std::string_view::npos ? std::string_view() : FRest.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++FNumber;
    return true;
  }

  // Number of the line last returned by Next, counting from 1.
  int Number() const { return FNumber; }

 private:
  std::string_view FRest;
  int FNumber = 0;
};
