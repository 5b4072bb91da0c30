#pragma once
// The folder of the running executable, where the program keeps its pictures.
#include <string>

// The executable's folder with a trailing '/', from /proc/self/exe (never the working directory).
std::string ProgramFolder();

// Makes ProgramFolder answer folder instead (a trailing '/' is added when missing); an empty
// string restores the real folder.
void SetProgramFolderForTesting(const std::string& folder);
