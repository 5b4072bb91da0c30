#pragma once
// The content keys of picture files (BMP), remembered by each file's identity (its device,
// inode, size and modification time), so that a file is read at most once while it stays the
// same. Renaming keeps a file's identity: the gallery's files moving down by one slot are known
// without being read again. User-interface thread only.
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "pictures/PictureKey.h"

class TFileKeys {
 public:
  // The key of the picture the file holds; none for a missing or unreadable file.
  std::optional<TPictureKey> KeyOf(const std::string& path);
  // The key of what the file at path holds now (just written from a picture whose key is known).
  void Remember(const std::string& path, TPictureKey key);
  // The key remembered for the file as it is, without reading it.
  std::optional<TPictureKey> Known(const std::string& path) const;

 private:
  using TIdentity = std::tuple<unsigned long, unsigned long, long long, long long>;
  static std::optional<TIdentity> IdentityOf(const std::string& path);
  // Unreadable files are remembered too (as none), so they are not read again and again.
  std::map<TIdentity, std::optional<TPictureKey>> FKeys;
};
