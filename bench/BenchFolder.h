#pragma once
// Shared by the benchmark programs: a program folder of the benchmark's own in the temporary
// folder, set as the program's folder while it lives and removed with everything in it after.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/system/ProgramFolder.h"

class TBenchFolder {
 public:
  // The folder is named by the prefix and this process's id, so runs side by side do not meet.
  explicit TBenchFolder(const std::string& prefix)
      : FPath(std::filesystem::temp_directory_path() / (prefix + std::to_string(::getpid()))) {
    // Left over from a run that did not end, the folder would hold that run's files.
    std::filesystem::remove_all(FPath);
    // As the program's own layout has it: the gallery's pictures go to Images.
    std::filesystem::create_directories(FPath / "Images");
    SetProgramFolderForTesting(FPath.string());
  }
  ~TBenchFolder() {
    SetProgramFolderForTesting("");
    std::filesystem::remove_all(FPath);
  }
  TBenchFolder(const TBenchFolder&) = delete;
  TBenchFolder& operator=(const TBenchFolder&) = delete;

  const std::filesystem::path& Path() const { return FPath; }
  std::string operator/(const char* name) const { return (FPath / name).string(); }

 private:
  std::filesystem::path FPath;
};
