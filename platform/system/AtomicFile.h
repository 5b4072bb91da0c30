#pragma once
// Writing a file so that readers only ever see the old content or the whole new content: the data
// goes to a temporary file in the same folder, reaches the disk, and then replaces the target by
// rename. When anything fails the temporary file is removed and the previous file stays whole.
// What is written is always readable and writable by its owner.
#include <sys/types.h>

#include <cstdio>
#include <functional>
#include <span>
#include <string>

// The file being written lies beside the target as "." + name + ".saving-" + six characters, and
// is removed when the save fails. Only a killed program leaves one behind.
std::string TemporaryNamePrefix(const std::string& name);
bool IsTemporaryName(const std::string& name);
// Removes the temporary files that killed saves left in folder (not its sub-folders); returns
// how many went. Only safe while no other program may be saving into the folder.
int RemoveStaleTemporaryFiles(const std::string& folder);

// A file written in full beside its target and brought to the disk, but not yet in its place:
// Place renames it over the target. Until then the target is untouched, and a staged file never
// placed is removed when the object goes. Several files staged first and placed only once all
// of them were written change all together or not at all when the disk is full.
class TStagedFile {
 public:
  // Lets writer fill the file (it returns false on failure). Raises EInOutError on failure,
  // leaving nothing behind; an exception thrown by writer passes through after the clean-up.
  TStagedFile(const std::string& target, const std::function<bool(std::FILE*)>& writer);
  ~TStagedFile();
  TStagedFile(const TStagedFile&) = delete;
  TStagedFile& operator=(const TStagedFile&) = delete;

  // Renames the file over the target (once); raises EInOutError when it cannot.
  void Place();
  const std::string& Target() const { return FTarget; }

 private:
  std::string FTarget;
  std::string FPath;
  bool FPlaced = false;
};

// The process's file-creation mask, read without changing it (setting it to read it would race
// with other threads creating files).
mode_t CurrentUmask();

// Writes the bytes to path atomically; raises EInOutError on failure.
void WriteFileAtomically(const std::string& path, std::span<const unsigned char> bytes);

// Lets writer fill the temporary file through the stream; writer returns false on failure. Raises
// EInOutError on failure; an exception thrown by writer passes through after the clean-up.
void WriteFileAtomically(const std::string& path, const std::function<bool(std::FILE*)>& writer);
