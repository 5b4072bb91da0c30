#pragma once
// The program folder: where the program keeps its pictures. It is the executable's own folder
// until the program entry picks another (see ProgramFolderChoice.h).
#include <string>

// The program folder with a trailing '/'. The folder is opened at the first call and the answer
// names it through that descriptor, so that the program keeps using the folder it started in
// when the folder is renamed or moved while it runs.
std::string ProgramFolder();

// The open program folder (see ProgramFolder), or -1 when it could not be opened. Under a test
// override there is none.
int ProgramFolderDescriptor();

// Whether folder is the open program folder (known from the descriptors, without asking the
// file system). Never so under a test override.
class TPinnedFolder;
bool IsProgramFolder(const TPinnedFolder& folder);

// The running executable's folder with a trailing '/', from /proc/self/exe (never the working
// directory).
std::string ExecutableFolder();

// Makes folder the program folder from now on (a trailing '/' is added when missing); an empty
// string goes back to the executable's folder. Called once at start, before any window exists.
void SetProgramFolder(const std::string& folder);

// Makes ProgramFolder answer folder instead, above any folder set by SetProgramFolder (a
// trailing '/' is added when missing); an empty string takes the override away.
void SetProgramFolderForTesting(const std::string& folder);
