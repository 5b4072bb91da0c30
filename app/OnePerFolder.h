#pragma once
// One running program per program folder: two programs on one folder would overwrite each
// other's drawing. A later start finds the folder held, asks the running program to come to the
// front, and ends without touching any file.
#include <memory>
#include <string>

#include "platform/system/FolderLock.h"

enum class TFolderTaken {
  Taken,    // this program holds the program folder
  Running,  // another program of this user holds it and has been asked to come to the front
  Refused,  // the lock cannot be taken (another user's lock file, a folder, a link or a pipe in
            // its place, a folder that cannot be written): a second program could start on the
            // same folder unseen, so this one does not run
};
// obstacle (when given) says why the folder was Refused, to follow the lock file's name.
TFolderTaken TakeProgramFolder(std::string* obstacle = nullptr);

// Removes what killed saves left beside the pictures; safe only while holding the folder.
void RemoveStaleSaves();

// Answers later starts on this folder by bringing the running program's window to the front.
// Destroy it before the application shuts down.
std::unique_ptr<TFolderHolderLine> AnswerLaterStarts();
