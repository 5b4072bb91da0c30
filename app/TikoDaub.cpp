// The program entry: the splash window first, then the main window, then the message loop until
// the main window closes.
#include <pthread.h>
#include <signal.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <thread>

#include "app/CommandLine.h"
#include "app/OnePerFolder.h"
#include "app/StartUp.h"
#include "pictures/AlbumPlace.h"
#include "pictures/PictureStore.h"
#include "platform/audio/Sound.h"
#include "platform/backend/SdlBackend.h"
#include "platform/graphics/DecoderMode.h"
#include "platform/graphics/DecoderProcess.h"
#include "platform/graphics/FontEngine.h"
#include "platform/system/FallbackFolder.h"
#include "platform/system/PinnedFolder.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/ProgramFolderChoice.h"
#include "platform/ui/Application.h"
#include "workspace/FTikoDaub.h"

namespace {

// The system or the user ends the program (SIGTERM or SIGHUP at log-out or shut-down, SIGINT or
// SIGQUIT from a terminal) the way Shift+Esc does:
// the main window closes on the user-interface thread and saves the drawing. The signals are
// blocked in every thread and taken by one waiting thread, so no handler runs inside the loop.
class TEndSignals {
 public:
  // Call before any other thread exists, so that every thread inherits the blocked set.
  TEndSignals() {
    sigemptyset(&FSet);
    sigaddset(&FSet, SIGTERM);
    sigaddset(&FSet, SIGHUP);
    sigaddset(&FSet, SIGINT);
    sigaddset(&FSet, SIGQUIT);
    pthread_sigmask(SIG_BLOCK, &FSet, nullptr);
  }

  void StartWaiting() {
    FWaiter = std::thread([this] {
      for (;;) {
        int signal = 0;
        if (sigwait(&FSet, &signal) != 0 || FStopping) return;
        Application->Post([] {
          // Before the main window exists nothing has been loaded or drawn: end without saving,
          // so that the last drawing is not replaced by a blank one.
          if (FormTikoDaub)
            FormTikoDaub->Close();
          else
            Application->Terminate();
        });
      }
    });
  }

  ~TEndSignals() {
    if (!FWaiter.joinable()) return;
    FStopping = true;
    pthread_kill(FWaiter.native_handle(), SIGTERM);
    FWaiter.join();
  }

 private:
  sigset_t FSet;
  std::atomic<bool> FStopping{false};
  std::thread FWaiter;
};

// The program's sound on the default audio output; none when started quiet, and none, said in
// one line, when there is no output: the program then runs silent.
std::unique_ptr<TSound> StartSound(bool Quiet) {
  if (Quiet) return nullptr;
  std::string error;
  std::unique_ptr<TSound> sound = TSound::Open(error);
  if (!sound) std::cerr << "Tiko Daub: no sound (" << error << ")\n";
  Sound = sound.get();
  return sound;
}

}  // namespace

int main(int argc, char** argv) {
  // Started by itself to decode one picture from outside: nothing else of the program runs.
  if (IsDecoderCall(argc, argv)) RunPictureDecoder(argc, argv);
  UsePictureDecoder("/proc/self/exe");
  // A write to a closed pipe or socket fails with an error instead of ending the program.
  std::signal(SIGPIPE, SIG_IGN);
  const TCommandLine commandLine = ParseCommandLine(argc, argv);
  // An argument it does not know changes nothing: the program starts as without it.
  for (const std::string& unknown : commandLine.Unknown)
    std::cerr << "Tiko Daub: ignoring unknown argument " << unknown << "\n";
  TSdlBackend::SetDesktopId("org.tikodaub.TikoDaub");
  TEndSignals endSignals;
  // Portable beside the executable, or installed with the pictures in the user's data folder.
  std::string fallbackNotice;
  const TProgramFolderPlaces places = CurrentProgramFolderPlaces();
  const std::string programFolder = ChooseProgramFolder(places, ProgramPictureFolders(), &fallbackNotice);
  SetProgramFolder(programFolder);
  // The album of a copy that keeps its pictures elsewhere than beside itself goes where the
  // user keeps pictures.
  if (programFolder != places.ExecutableFolder) {
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    SetAlbumFolder(InstalledAlbumFolder(places.Home, configHome ? configHome : ""));
  }
  // The drawings are not where the user keeps them: said at the start, and in the exit status.
  if (!fallbackNotice.empty()) std::cerr << "Tiko Daub: " << fallbackNotice << "\n";
  std::string lockObstacle;
  switch (TakeProgramFolder(&lockObstacle)) {
    case TFolderTaken::Running: return 0;  // the running program came to the front
    case TFolderTaken::Refused:
      std::cerr << "Tiko Daub: cannot run in " << ShownPath(ProgramFolder()) << ": its lock file " << kLockFileName
                << " " << lockObstacle << "\n";
      return 1;
    case TFolderTaken::Taken: break;
  }
  RemoveStaleSaves();
  // Where the drawing goes when it cannot be saved at the end, opened now and kept open.
  if (const std::string notice = OpenFallbackFolder(); !notice.empty()) std::cerr << "Tiko Daub: " << notice << "\n";
  // The platform's windows need the window system from the first one on, the splash included.
  // The font configuration, which the splash's letters need next, is read meanwhile beside it.
  std::thread fonts([] { TFontEngine::Instance(); });
  try {
    Application->Initialize(std::make_unique<TSdlBackend>(TSdlBackendOptions{.KeyboardLock = commandLine.ChildLock}));
  } catch (const std::exception& error) {
    fonts.join();
    std::cerr << "Tiko Daub: no display could be opened (" << error.what() << ")\n";
    return 1;
  }
  fonts.join();
  endSignals.StartWaiting();
  std::unique_ptr<TFolderHolderLine> laterStarts = AnswerLaterStarts();

  std::unique_ptr<TSound> sound = StartSound(commandLine.Quiet);
  CreateProgramWindows();
  Application->Run();
  // Nothing waits for a picture any more: decoders still running end now, not at their deadline.
  StopPictureDecoders();
  if (laterStarts && TFormTikoDaub::ProgramFolderStalled()) laterStarts->LeaveNameBehind();
  laterStarts.reset();  // its calls post to the application
  sound.reset();        // before the window system's shutdown ends SDL
  Application->Shutdown();
  return fallbackNotice.empty() && !TFormTikoDaub::ExitSaveFailed() ? 0 : 1;
}
