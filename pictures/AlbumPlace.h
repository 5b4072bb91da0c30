#pragma once
// Where the album lives. A portable copy keeps it as "Album" beside "Images" in its program
// folder; an installed copy in the user's pictures folder, as the desktop names it, in a folder
// "Tiko Daub", where a family finds, prints and sends the pictures like any others.
#include <string>

inline constexpr const char* AlbumFolderName = "Album";
inline constexpr const char* InstalledAlbumFolderName = "Tiko Daub";

// The installed album: "Tiko Daub" in the user's pictures folder (see UserPicturesFolder); empty
// when the home folder is not known.
std::string InstalledAlbumFolder(const std::string& home, const std::string& configHome);

// Chosen once at start by the program entry for an installed copy; an empty string goes back
// to the portable place.
void SetAlbumFolder(const std::string& folder);
// The album folder: the one set, else "Album" in the program folder.
std::string AlbumFolder();
