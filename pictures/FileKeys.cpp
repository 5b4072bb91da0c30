/*
 * Finds a file's picture key by taking the file's identity from its metadata and looking it up in
 * one map. KeyOf decodes the picture only on a miss, Remember fills the map without decoding, and
 * Known just looks.
 */
#include "pictures/FileKeys.h"

#include <sys/stat.h>

#include <exception>

#include "platform/graphics/Bitmap.h"

std::optional<TFileKeys::TIdentity> TFileKeys::IdentityOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const long long modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
  return TIdentity{info.st_dev, info.st_ino, static_cast<long long>(info.st_size), modified};
}

std::optional<TPictureKey> TFileKeys::KeyOf(const std::string& path) {
  const std::optional<TIdentity> identity = IdentityOf(path);
  if (!identity) return std::nullopt;
  if (const auto known = FKeys.find(*identity); known != FKeys.end()) return known->second;
  std::optional<TPictureKey> key;
  try {
    TBitmap picture;
    picture.LoadFromFile(path);
    key = PictureKey(picture);
  } catch (const std::exception&) {
  }
  // Stored under the identity taken before the read, so a file whose size or time changed
  // meanwhile is not matched to this key next time.
  FKeys[*identity] = key;
  return key;
}

void TFileKeys::Remember(const std::string& path, TPictureKey key) {
  if (const std::optional<TIdentity> identity = IdentityOf(path)) FKeys[*identity] = key;
}

std::optional<TPictureKey> TFileKeys::Known(const std::string& path) const {
  const std::optional<TIdentity> identity = IdentityOf(path);
  if (!identity) return std::nullopt;
  const auto known = FKeys.find(*identity);
  // None stands both for a file with no entry and for one that failed to load.
  return known == FKeys.end() ? std::nullopt : known->second;
}
