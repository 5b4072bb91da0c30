#pragma once
// The program's own pictures, embedded at build time from the text sources in this folder.
#include <span>
#include <string_view>

struct TResource {
  std::string_view Name;       // base name of the source file, e.g. "PEN2" or "PATTERN"
  std::string_view Extension;  // kind of the source, e.g. "svg" or "cur.txt"
  std::string_view Data;       // the file's bytes
};

std::span<const TResource> AllResources();

// The resource of that name, or nullptr when the program has none.
const TResource* FindResource(std::string_view name);
