#include "platform/system/UserDirs.h"

#include <fstream>
#include <optional>
#include <sstream>

namespace {

constexpr std::string_view kKey = "XDG_PICTURES_DIR";
constexpr std::string_view kHome = "$HOME";
// A user-dirs.dirs file is a few lines; anything larger is not one.
constexpr std::streamsize kMaxFileSize = 64 * 1024;

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The text between double quotes at the start of value, a backslash taking the next character
// as it is; none when the quotes are not closed.
std::optional<std::string> Unquoted(std::string_view value) {
  if (value.empty() || value.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < value.size(); ++i) {
    const char c = value[i];
    if (c == '"') return out;
    if (c == '\\' && i + 1 < value.size()) {
      out += value[++i];
      continue;
    }
    out += c;
  }
  return std::nullopt;
}

// The folder one line assigns to the key; none for other lines and for unusable values.
std::optional<std::string> AssignedFolder(std::string_view line, const std::string& home) {
  line = TrimLeft(line);
  if (!line.starts_with(kKey)) return std::nullopt;
  line.remove_prefix(kKey.size());
  if (line.empty() || line.front() != '=') return std::nullopt;
  const std::optional<std::string> value = Unquoted(line.substr(1));
  if (!value) return std::nullopt;
  std::string folder;
  if (value->starts_with(kHome) && (value->size() == kHome.size() || (*value)[kHome.size()] == '/'))
    folder = home + value->substr(kHome.size());
  else if (value->starts_with('/'))
    folder = *value;
  else
    return std::nullopt;
  folder = WithoutTrailingSlashes(folder);
  if (folder == home || folder == "/" || folder.empty()) return std::nullopt;
  return folder;
}

std::string FileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return "";
  std::string text(kMaxFileSize, '\0');
  file.read(text.data(), kMaxFileSize);
  text.resize(static_cast<std::size_t>(file.gcount()));
  return text;
}

}  // namespace

std::string PicturesFolderIn(std::string_view text, const std::string& home) {
  if (home.empty() || home.front() != '/') return "";
  // "$HOME/x" joins with a single '/', whatever the home folder's spelling.
  std::string base = WithoutTrailingSlashes(home);
  if (base == "/") base.clear();
  std::string found;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (const std::optional<std::string> folder = AssignedFolder(line, base)) found = *folder;
  }
  return found;
}

std::string UserPicturesFolder(const std::string& home, const std::string& configHome) {
  if (home.empty() || home.front() != '/') return "";
  const std::string base = WithoutTrailingSlashes(home);
  const std::string config =
      !configHome.empty() && configHome.front() == '/' ? WithoutTrailingSlashes(configHome) : base + "/.config";
  const std::string named = PicturesFolderIn(FileText(config + "/user-dirs.dirs"), home);
  return named.empty() ? (base == "/" ? "" : base) + "/Pictures" : named;
}
