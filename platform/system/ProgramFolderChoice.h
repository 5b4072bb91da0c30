#pragma once
// Which folder the program keeps its pictures in. A portable copy keeps them beside its
// executable; an installed copy (executable in <prefix>/bin, samples in
// <prefix>/share/tikodaub/samples) keeps them in the user's own data folder.
#include <string>

// What the choice depends on: the executable's folder and the user's environment.
struct TProgramFolderPlaces {
  std::string ExecutableFolder;
  std::string XdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string Home;         // $HOME, or the password database's home when unset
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
// - the executable's folder when it holds "Images", "Clips" or "Bmps" (a portable copy);
// - otherwise the user's data folder, created when missing (mode 0700), given an "Images"
//   folder when it has none, and seeded with the installed samples (see SeedProgramFolder);
// - when the data folder cannot be made (no home, a home that cannot be written), a new folder
//   for this run under the temporary folder ($TMPDIR or /tmp), holding "Images" and links to the
//   installed "Clips" and "Bmps": the child paints and finds the pictures, though nothing is
//   kept for the next start, and nothing is written among the installed files;
// - when not even that can be made, the installed samples' folder, else the executable's.
std::string ChooseProgramFolder(const TProgramFolderPlaces& places);
