/*
 * Keeps the lines in one vector and offers int indices over it. Checked turns an index into a
 * vector position and throws when it is out of range. Text and SetText convert to and from a
 * single string, and a round trip gives the same lines as long as none contains a line break
 * itself.
 */
#include "platform/system/StringList.h"

#include <algorithm>
#include <stdexcept>

std::size_t TStringList::Checked(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("string list index out of bounds");
  // The cast is sound only after the test above: a negative index would become a huge position.
  return static_cast<std::size_t>(index);
}

int TStringList::Add(const std::string& line) {
  FLines.push_back(line);
  return Count() - 1;
}

void TStringList::AddStrings(const TStringList& other) {
  // Copy first: inserting a vector's own range into itself is not allowed.
  const std::vector<std::string> lines = other.FLines;
  FLines.insert(FLines.end(), lines.begin(), lines.end());
}

void TStringList::Insert(int index, const std::string& line) {
  // Checked would refuse index == Count, which is valid here.
  if (index < 0 || index > Count()) throw std::out_of_range("string list index out of bounds");
  FLines.insert(FLines.begin() + index, line);
}

void TStringList::Delete(int index) { FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(Checked(index))); }

void TStringList::Assign(const TStringList& other) {
  if (&other != this) FLines = other.FLines;
}

int TStringList::IndexOf(const std::string& text) const {
  const auto found = std::find(FLines.begin(), FLines.end(), text);
  return found == FLines.end() ? -1 : static_cast<int>(found - FLines.begin());
}

std::string TStringList::Text() const {
  std::string text;
  for (const std::string& line : FLines) {
    text += line;
    text += '\n';
  }
  return text;
}

void TStringList::SetText(const std::string& text) {
  FLines.clear();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      FLines.push_back(text.substr(start));
      break;
    }
    FLines.push_back(text.substr(start, end - start));
    // "a\r\nb" breaks at 1 and goes on at 3, past both characters; "a\n" goes on at 2, the end, so
    // no empty line follows.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}
