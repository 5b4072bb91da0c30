#pragma once
// The picture store: how the program folder holds the program's pictures. This is the one place
// that names the picture folders and the files in them; the lower layers are told the folder
// names (ProgramPictureFolders, passed down at start), the windows ask here for paths.
//
//   Picture.bmp             the drawing in progress
//   .album-keys             the content keys of the pictures the album was given, one a line
//   Images/Image<n>.bmp     the gallery's slot n (1 to GallerySlotCount), newest first
//   Images/Thumb<n>.bmp     its thumbnail, written with the picture's modification time
//   Images/Kept <time>.bmp  a picture that left the gallery, until the album holds it
//   Clips/                  clip art, pictures of any kind
//   Bmps/<page>/            colouring pages, one folder of BMP pictures per page
#include <string>

#include "platform/system/ProgramFolderChoice.h"

inline constexpr const char* WorkingPictureFileName = "Picture.bmp";
inline constexpr const char* AlbumKeysFileName = ".album-keys";
inline constexpr const char* ImagesFolderName = "Images";
inline constexpr const char* ClipsFolderName = "Clips";
inline constexpr const char* BmpsFolderName = "Bmps";

// The program's picture folders as the choice of the program folder needs them: "Images" is the
// user's own, "Clips" and "Bmps" come with the installed samples.
TPictureFolderNames ProgramPictureFolders();

// The number of gallery slots.
inline constexpr int GallerySlotCount = 5;

// Names relative to the program folder of slot n's picture and thumbnail.
std::string SlotPictureName(int slot);
std::string SlotThumbName(int slot);
// Where slot 5's picture waits while the slot files move down, until the move has succeeded.
std::string SlotAsideName();

// Where a picture that left the gallery waits for the album, named by when it left (stem, see
// AlbumPictureStem) and a number from 2 when that name is taken; it stays there when the album
// cannot be written. KeptPictureMask finds them all.
std::string KeptPictureName(const std::string& stem, int number);
inline constexpr const char* KeptPictureMask = "Kept *.bmp";

// A name relative to the program folder (one of the above) as a path in it.
std::string InProgramFolder(const std::string& name);
