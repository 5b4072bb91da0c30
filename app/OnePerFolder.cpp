/*
 * Locks the program folder, or calls the program already holding it; the holder then clears
 * leftover temporary files and listens for such calls. Locking, calling and listening all go
 * through ProgramFolderDescriptor.
 */
#include "app/OnePerFolder.h"

#include "pictures/PictureStore.h"
#include "platform/backend/Backend.h"
#include "platform/system/AtomicFile.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"

TFolderTaken TakeProgramFolder(std::string* obstacle) {
  const int folder = ProgramFolderDescriptor();
  switch (LockFolder(folder, obstacle)) {
    case TFolderLock::Locked: return TFolderTaken::Taken;
    case TFolderLock::HeldByAnother: CallFolderHolder(folder); return TFolderTaken::Running;
    case TFolderLock::Unavailable:
    case TFolderLock::Refused: break;
  }
  return TFolderTaken::Refused;
}

void RemoveStaleSaves() {
  RemoveStaleTemporaryFiles(ProgramFolder());
  RemoveStaleTemporaryFiles(InProgramFolder(ImagesFolderName));
}

std::unique_ptr<TFolderHolderLine> AnswerLaterStarts() {
  return std::make_unique<TFolderHolderLine>(ProgramFolderDescriptor(), [] {
    // Posted, so the window is looked up when the application handles the call; one not yet made,
    // hidden or without an id is not raised.
    Application->Post([] {
      // The main window, with the chooser inside it when that is open.
      if (TForm* main = Application->MainForm(); main && main->Visible() && main->WindowId())
        Application->Backend().RaiseWindow(main->WindowId());
    });
  });
}
