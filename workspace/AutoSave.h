#pragma once
// Keeps the working picture on disk while the child draws, so that a killed program, a crash or
// a power cut loses at most the last few seconds: the picture is saved a couple of seconds after
// each gesture ends, and at least every half minute while a long gesture goes on.
//
// A save takes a snapshot of the drawing on the user-interface thread (one copy of its pixels)
// and encodes and writes it on a thread of its own, atomically, so the pen never waits for the
// disk. Only one save is in flight at a time; a save asked for meanwhile starts when it ends.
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
  // How soon a save asked for while another is in flight tries again.
  static constexpr unsigned kRetryMs = 250;

  // drawing: the picture to keep (not owned; it outlives this object). target: runs on the
  // user-interface thread just before each save and gives the file's path.
  TAutoSave(const TBitmap& drawing, std::function<std::string()> target);
  ~TAutoSave();
  TAutoSave(const TAutoSave&) = delete;
  TAutoSave& operator=(const TAutoSave&) = delete;

  // The drawing is changing (a gesture goes on). Saves at once when the oldest unsaved change
  // is kLongestUnsavedMs old.
  void Changed();
  // A gesture or command changed the drawing and is over: saves kQuietMs from now, unless
  // another gesture ends before then (which moves the save on).
  void GestureEnded();
  // Waits until no save is in flight (before the program writes the same file itself).
  void WaitIdle();
  // No more saves: the timer stops and a save in flight ends first.
  void Stop();

  // Saves written so far (successful or not); for tests.
  unsigned SavesDone() const;
  // True while a change waits for its save.
  bool Pending() const { return FUnsaved; }

 private:
  void Save();
  void TakeSnapshot();
  void Work();
  std::uint64_t Now() const;

  const TBitmap& FDrawing;
  std::function<std::string()> FTarget;
  std::unique_ptr<TTimer> FTimer;
  bool FUnsaved = false;            // a change waits for its save
  std::uint64_t FUnsavedSince = 0;  // clock time of the oldest unsaved change
  bool FStopped = false;

  // Shared with the writing thread, under FMutex. The snapshot belongs to the writer while a
  // job is out, and to the user-interface thread otherwise.
  std::unique_ptr<TBitmap> FSnapshot;
  mutable std::mutex FMutex;
  std::condition_variable FWake;
  std::string FJobPath;  // non-empty: a job waits for the writer
  bool FBusy = false;    // a job is out (waiting or being written)
  bool FQuit = false;
  unsigned FSavesDone = 0;
  std::thread FWriter;
};
