#pragma once
// Keeps the working picture on disk while the child draws, so that a killed program, a crash or
// a power cut loses at most the last few seconds: the picture is saved a couple of seconds after
// each gesture ends, and at least every half minute while a long gesture goes on.
//
// A save takes a snapshot of the drawing on the user-interface thread (one copy of its pixels)
// and encodes and writes it on a thread of its own, atomically, so the pen never waits for the
// disk. Only one save is in flight at a time; a save asked for meanwhile starts when it ends.
// A save that fails (a full disk, a folder that cannot be written) leaves the drawing unsaved
// and is tried again a few seconds later, without waiting for another gesture.
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

class TBitmap;
class TTimer;

class TAutoSave {
 public:
  // Quiet time after a gesture before its save starts.
  static constexpr unsigned kQuietMs = 2000;
  // Longest time a change stays unsaved while drawing goes on without a pause.
  static constexpr std::uint64_t kLongestUnsavedMs = 30000;
  // How soon a save asked for while another is in flight tries again, and how often the outcome
  // of a save in flight is looked at.
  static constexpr unsigned kRetryMs = 250;
  // How long after a failed save the next one is tried.
  static constexpr unsigned kRetryFailedMs = 5000;

  // drawing: the picture to keep (not owned; it outlives this object). target: runs on the
  // user-interface thread just before each save and gives the file's path; an empty path means
  // the file cannot be written now (the save counts as failed and is tried again later).
  TAutoSave(const TBitmap& drawing, std::function<std::string()> target);
  // Waits up to kEndWaitMs for a save in flight; a writer that hangs longer (a file system that
  // stopped answering) is left behind with what it owns, so the program can still end.
  ~TAutoSave();
  TAutoSave(const TAutoSave&) = delete;
  TAutoSave& operator=(const TAutoSave&) = delete;
  static constexpr unsigned kEndWaitMs = 5000;

  // The drawing is changing (a gesture goes on). Saves at once when the oldest unsaved change
  // is kLongestUnsavedMs old.
  void Changed();
  // A gesture or command changed the drawing and is over: saves kQuietMs from now, unless
  // another gesture ends before then (which moves the save on).
  void GestureEnded();
  // Waits until no save is in flight (before the program writes the same file itself).
  void WaitIdle();
  // No more saves: the timer stops and a save in flight may end within limitMs. False when it
  // is still going then; the end then leaves the writer behind at once.
  bool Stop(unsigned limitMs);

  // Saves written so far (successful or not), and of them those that failed; for tests.
  unsigned SavesDone() const;
  unsigned SavesFailed() const;
  // True while a change is not known to be on disk: it waits for its save, for the outcome of
  // its save, or for a save that failed to be tried again.
  bool Pending() const { return FUnsaved || FAwaiting; }

 private:
  struct TShared;
  void Tick();
  void Save();
  void TakeOutcome();
  void SaveAgainIn(unsigned ms);
  void TakeSnapshot();
  static void Work(const std::shared_ptr<TShared>& shared);
  std::uint64_t Now() const;

  const TBitmap& FDrawing;
  std::function<std::string()> FTarget;
  std::unique_ptr<TTimer> FTimer;
  bool FUnsaved = false;            // a change waits for its save
  std::uint64_t FUnsavedSince = 0;  // clock time of the oldest unsaved change
  bool FAwaiting = false;           // a save was handed out and its outcome not yet taken
  std::uint64_t FSavingSince = 0;   // FUnsavedSince of the changes that save holds
  std::uint64_t FNotBefore = 0;     // after a failure, no save before this clock time
  bool FStopped = false;
  bool FAbandoned = false;  // Stop found the writer hanging: the end does not wait for it again

  // What the writing thread works with, shared so that a writer stuck in the file system can
  // outlive this object.
  std::shared_ptr<TShared> FShared;
  std::thread FWriter;
};
