#include "controls/sliding/SlideMenuItem.h"

#include <charconv>

namespace {

// Removes every character with a code of 32 or below from both ends.
std::string Trimmed(const std::string& s) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  std::size_t b = 0, e = s.size();
  while (b < e && blank(s[b])) ++b;
  while (e > b && blank(s[e - 1])) --e;
  return s.substr(b, e - b);
}

// Only the ASCII letters a to z are raised, as the stored words are plain English.
bool IsTrueWord(const std::string& column) {
  if (column.size() != 4) return false;
  std::string upper = column;
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper == "TRUE";
}

// A decimal signed 32-bit number (an optional sign, then digits only), otherwise -1.
std::int32_t IntOrMinusOne(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  if (first != last && *first == '+') {
    ++first;
    if (first != last && *first == '-') return -1;
  }
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end != last || first == last) return -1;
  return value;
}

}  // namespace

void ParseItemLine(const std::string& Line, TSlideMenuItem& Item) {
  Item.Enabled = true;
  Item.Checked = false;
  Item.ImageIndex = -1;
  std::string rest = Line;
  for (int column = 1; column <= 4; ++column) {
    const std::size_t bar = rest.find('|');
    const std::string text = Trimmed(rest.substr(0, bar));
    switch (column) {
      case 1: Item.Caption = text; break;
      case 2: Item.Enabled = IsTrueWord(text); break;
      case 3: Item.Checked = IsTrueWord(text); break;
      case 4: Item.ImageIndex = IntOrMinusOne(text); break;
    }
    if (bar == std::string::npos) break;
    rest = rest.substr(bar + 1);
  }
}

std::string ItemLine(const TSlideMenuItem& Item) {
  auto word = [](bool b) { return b ? "True" : "False"; };
  return Item.Caption + " | " + word(Item.Enabled) + " | " + word(Item.Checked) + " | " +
         std::to_string(Item.ImageIndex);
}
