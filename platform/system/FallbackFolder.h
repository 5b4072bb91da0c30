#pragma once
// The user's private fallback folder: where the drawing goes when the program folder cannot
// take it (a folder that cannot be written, a full disk, a share that stopped answering). It
// lies in the temporary folder, is the user's alone (mode 0700), and has the same name at every
// start, so that a drawing kept there is found again.
#include <string>

// The system's own temporary folder, used when $TMPDIR is unset or names no folder.
inline constexpr const char* kSystemTemporaryFolder = "/tmp";

// How many other names the fallback folder may take when someone else holds its own.
inline constexpr int kFallbackAlternatives = 100;

// The fallback folder, with a trailing '/': tikodaub-<uid> under $TMPDIR when that is an
// absolute path of a folder, else under systemTemporary. It is made with mode 0700 when missing;
// an existing one is used only when it is a real folder (never a link) of this user's own, and
// its mode is then made 0700 again. When another user (or anything else) holds the name, the
// first of tikodaub-<uid>.1 to .<kFallbackAlternatives> that can be had so is used: the same
// one at every start. Empty when none can be had.
// notice (when given) says what the user should know: that $TMPDIR names no folder, or that the
// fallback folder lies under another name than its own, and where.
std::string PrivateFallbackFolder(const std::string& systemTemporary = kSystemTemporaryFolder,
                                  std::string* notice = nullptr);

// Makes and opens the fallback folder for the rest of the run, so that a save into it goes into
// that very folder whatever happens to its name meanwhile (the temporary folder is shared with
// everybody). Returns the notice of PrivateFallbackFolder, empty when there is nothing to say.
std::string OpenFallbackFolder(const std::string& systemTemporary = kSystemTemporaryFolder);

// The folder opened by OpenFallbackFolder, as a path through its descriptor with a trailing
// '/' (see TPinnedFolder); when none was opened it is opened now. Empty when none can be had.
std::string FallbackFolder();

// Whether the open fallback folder is the program folder itself.
bool FallbackIsProgramFolder();

// Closes the folder opened by OpenFallbackFolder (for tests).
void CloseFallbackFolder();
