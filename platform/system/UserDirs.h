#pragma once
// The user's pictures folder as the desktop names it. Desktops record the user's folders in
// user-dirs.dirs, shell-like lines such as XDG_PICTURES_DIR="$HOME/Bilder"; the file is only
// read as text, never run: "$HOME" at the start of a value is replaced by the home folder and
// nothing else is expanded.
#include <string>
#include <string_view>

// The folder that XDG_PICTURES_DIR names in text (the last assignment counts), as an absolute
// path without a trailing '/'. Empty when it is not named, not quoted, relative, names the home
// folder itself (which the file uses to say "no such folder"), or home is not absolute.
std::string PicturesFolderIn(std::string_view text, const std::string& home);

// The user's pictures folder: the one user-dirs.dirs names ($configHome/user-dirs.dirs, or
// ~/.config/user-dirs.dirs when configHome is not an absolute path), else home + "/Pictures".
// Empty when home is not an absolute path.
std::string UserPicturesFolder(const std::string& home, const std::string& configHome);
