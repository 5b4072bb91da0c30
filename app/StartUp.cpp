#include "app/StartUp.h"

#include "pictures/FClips.h"
#include "pictures/FSplit.h"
#include "platform/ui/Application.h"
#include "workspace/FTikoDaub.h"

void CreateProgramWindows() {
  Application->Title = "Tiko Daub";
  // The one full-screen window first, in the main window's plain face, so that the splash shows
  // inside it from the first frame and the main window takes it over.
  Application->ShowScreenWindow(clBtnFace);
  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();

  Application->CreateForm(FormTikoDaub);
  Application->CreateForm(FormClips);
  // The main window holds the picture lists and builds the chooser's pages.
  FormClips->SetPages(FormTikoDaub);
}
