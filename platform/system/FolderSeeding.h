#pragma once
// Filling a user's own program folder with the sample pictures installed with the program.
#include <string>
#include <vector>

// Copies into target every file under source's folders named in folders (sub-folders included)
// that target has not been given before, keeping relative paths. A file target already holds is
// never replaced, and a sample the user removed is not brought back: target's ".seeded" file
// lists every relative path once given or found in place, so that only samples added to the
// installed content later arrive at a later start. Names starting with '.' are skipped. Each copy
// goes to a temporary file in target's top folder first and is renamed into place only when whole.
// Failures are silent; a file that could not be copied is tried again next time. Returns the
// number of files copied. Nothing happens when source and target are the same folder.
int SeedProgramFolder(const std::string& source, const std::string& target, const std::vector<std::string>& folders);
