#pragma once
// Paths and folder listings for the picture folders beside the program.
#include <string>

#include "platform/system/StringList.h"

// Folder and Name joined by one '/', unless either side already carries one at the joint (then
// nothing is put between them). An empty side gives the other side unchanged.
std::string JoinPath(const std::string& folder, const std::string& name);

// Both listings come in name order, ignoring case, so that they are the same on every run.

// Empties list and fills it with the paths (JoinPath(folder, entry)) of the files in folder whose
// names match mask; sub-folders, "." and ".." are left out. Returns the number of entries; a
// missing folder or no list gives 0. Names keep their real spelling, so the paths open on a file
// system that tells upper from lower case.
int ListFiles(const std::string& folder, const std::string& mask, TStringList* list);

// Appends to list the bare names of the sub-folders of folder that match mask ("." and ".." left
// out), in their real spelling. Returns whether folder exists; when it does not, list is untouched.
bool ListFolders(const std::string& folder, const std::string& mask, TStringList* list);

// Whether path names an existing folder.
bool FolderExists(const std::string& path);
