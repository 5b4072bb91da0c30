#pragma once
// An ordered list of strings: unsorted, duplicates allowed.
#include <string>
#include <vector>

class TStringList {
 public:
  int Count() const { return static_cast<int>(FLines.size()); }
  const std::string& operator[](int index) const { return FLines.at(Checked(index)); }
  std::string& operator[](int index) { return FLines.at(Checked(index)); }
  const std::string& Strings(int index) const { return (*this)[index]; }

  // Appends a line and returns its index.
  int Add(const std::string& line);
  // Appends every line of another list (the list itself may be passed).
  void AddStrings(const TStringList& other);
  // Inserts before the line at index; index == Count appends.
  void Insert(int index, const std::string& line);
  void Delete(int index);
  void Clear() { FLines.clear(); }
  // Makes this list an independent copy of the other's lines.
  void Assign(const TStringList& other);
  // Index of the first line equal to text (case-sensitive), or -1.
  int IndexOf(const std::string& text) const;

  // All lines, each followed by a line break.
  std::string Text() const;
  // Replaces the lines by those of text, split at "\r\n", "\n" or "\r"; a final line break
  // adds no empty line.
  void SetText(const std::string& text);

  const std::vector<std::string>& Lines() const { return FLines; }
  auto begin() const { return FLines.begin(); }
  auto end() const { return FLines.end(); }

 private:
  // Indices outside 0 .. Count - 1 raise std::out_of_range.
  std::size_t Checked(int index) const;

  std::vector<std::string> FLines;
};
