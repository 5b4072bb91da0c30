#include "pictures/PictureStore.h"

#include "pictures/Util.h"
#include "platform/system/ProgramFolder.h"

TPictureFolderNames ProgramPictureFolders() { return {ImagesFolderName, {ClipsFolderName, BmpsFolderName}}; }

std::string SlotPictureName(int slot) { return JoinPath(ImagesFolderName, "Image" + std::to_string(slot) + ".bmp"); }

std::string SlotThumbName(int slot) { return JoinPath(ImagesFolderName, "Thumb" + std::to_string(slot) + ".bmp"); }

std::string SlotAsideName() { return JoinPath(ImagesFolderName, ".Image5.aside.bmp"); }

std::string KeptPictureName(const std::string& stem, int number) {
  return JoinPath(ImagesFolderName, "Kept " + stem + (number > 1 ? " " + std::to_string(number) : "") + ".bmp");
}

std::string InProgramFolder(const std::string& name) { return JoinPath(ProgramFolder(), name); }
