#pragma once
// Which folder the program keeps its pictures in. A portable copy keeps them beside its
// executable; an installed copy (executable in <prefix>/bin, samples in
// <prefix>/share/tikodaub/samples) keeps them in the user's own data folder.
#include <string>
#include <vector>

#include "platform/system/FallbackFolder.h"

// The picture folders of a program folder, as the program names them: this layer only makes,
// links and fills them.
struct TPictureFolderNames {
  std::string Own;                   // the user's own pictures, made empty in a new program folder
  std::vector<std::string> Samples;  // filled from the installed samples
};

// What the choice depends on: the executable's folder and the user's environment.
struct TProgramFolderPlaces {
  std::string ExecutableFolder;
  std::string XdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string Home;         // $HOME, or the password database's home when unset
  // Where the private fallback folder goes when $TMPDIR names no folder (see FallbackFolder.h).
  std::string SystemTemporary = kSystemTemporaryFolder;
};

// The places of the running program.
TProgramFolderPlaces CurrentProgramFolderPlaces();

// The installed sample pictures for an executable in folder: <folder>/../share/tikodaub/samples/,
// a folder of their own, since <folder>/../share/tikodaub is the user's data folder itself when
// the program is installed for one user into ~/.local.
std::string InstalledContentFolder(const std::string& executableFolder);

// The user's data folder with a trailing '/': $XDG_DATA_HOME/tikodaub/ when XDG_DATA_HOME is an
// absolute path, else <home>/.local/share/tikodaub/; empty when neither is known.
std::string UserDataFolder(const TProgramFolderPlaces& places);

// The program folder, with a trailing '/':
// - the executable's folder when it holds one of the picture folders (a portable copy);
// - otherwise the user's data folder, created when missing (mode 0700), given the Own picture
//   folder when it has none, and seeded with the installed Samples folders (see
//   SeedProgramFolder);
// - when that folder cannot be written (a read-only portable copy or data folder, no home, a
//   home that cannot be written), the private fallback folder, holding the Own folder and links
//   to the Samples folders (of the portable copy or the installed samples): the child paints,
//   finds the pictures and finds the drawing again at the next start, and nothing is written
//   among the installed files. When the folder is there but cannot be written, notice (when
//   given) says so and where the drawings are kept;
// - when no fallback folder can be had, the installed samples' folder, else the executable's.
std::string ChooseProgramFolder(const TProgramFolderPlaces& places, const TPictureFolderNames& pictures,
                                std::string* notice = nullptr);
