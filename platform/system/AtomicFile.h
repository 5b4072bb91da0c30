#pragma once
// Writing a file so that readers only ever see the old content or the whole new content: the data
// goes to a temporary file in the same folder, reaches the disk, and then replaces the target by
// rename. When anything fails the temporary file is removed and the previous file stays whole.
#include <cstdio>
#include <functional>
#include <span>
#include <string>

// Writes the bytes to path atomically; raises EInOutError on failure.
void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes);

// Lets writer fill the temporary file through the stream; writer returns false on failure. Raises
// EInOutError on failure; an exception thrown by writer passes through after the clean-up.
void WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer);
