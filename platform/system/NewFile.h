#pragma once
// Adding a file to a folder that belongs to someone else as much as to the program (a folder the
// user tidies): a new name is taken, an existing file is never replaced, and the file appears
// whole or not at all. The data is written into an unnamed file of the folder, reaches the disk,
// and is then linked under the first free name. Where the file system has no unnamed files, a
// hidden temporary file stands in ("." + name + ".saving-" + six characters, never ending in the
// name's own extension); only a killed program leaves one behind.
#include <cstdio>
#include <functional>
#include <string>

// Names to try, the first choice for attempt 1, then 2, 3, ...
using TNameChoice = std::function<std::string(int attempt)>;

// Writes a new file in folder (which must exist) through writer, which returns false on failure,
// under the first name of nameFor that is free, trying at most maxAttempts names. Returns the
// name taken. Raises EInOutError when the data cannot be written or no name is free; nothing is
// then left under any of the names.
std::string CreateNewFile(const std::string& folder, const TNameChoice& nameFor,
                          const std::function<bool(std::FILE*)>& writer, int maxAttempts = 1000);
