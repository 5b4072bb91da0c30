#pragma once
// One row of a slide menu and the one-line text form in which rows are stored and exchanged:
// "Caption | Enabled | Checked | ImageIndex", for instance " | True | False | 0".
#include <cstdint>
#include <string>

struct TSlideMenuItem {
  std::string Caption;  // exactly "-" makes the row a separator
  bool Enabled = true;
  bool Checked = false;
  std::int32_t ImageIndex = -1;  // -1: the picture at the row's own index
  std::int32_t Tag = 0;          // key for IndexOfTag

  bool IsSeparator() const { return Caption == "-"; }
};

// Fills Item from a line, tolerantly: columns split at "|" and trimmed of blanks and control
// characters; Enabled and Checked are "TRUE" in any case; a missing column keeps its default
// (enabled, not checked, ImageIndex -1); text after the fourth column is ignored.
void ParseItemLine(const std::string& Line, TSlideMenuItem& Item);

// The written form of an item, e.g. "Open | True | False | 3".
std::string ItemLine(const TSlideMenuItem& Item);
