#pragma once
// One running program per program folder: two programs on one folder would overwrite each
// other's drawing. A later start finds the folder held, asks the running program to come to the
// front, and ends without touching any file.
#include <memory>

#include "platform/system/FolderLock.h"

enum class TFolderTaken {
  Taken,    // this program holds the program folder, or it cannot be locked at all (the
            // program then runs as it always did)
  Running,  // another program of this user holds it and has been asked to come to the front
  Refused,  // another user's lock file is in the way: the program cannot run here
};
TFolderTaken TakeProgramFolder();

// Removes what killed saves left beside the pictures; safe only while holding the folder.
void RemoveStaleSaves();

// Answers later starts on this folder by bringing the running program's window to the front.
// Destroy it before the application shuts down.
std::unique_ptr<TFolderHolderLine> AnswerLaterStarts();
