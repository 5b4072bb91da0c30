#pragma once
// The album: every picture that leaves the child's view is kept as a PNG file named by the local
// date and time it left ("2026-12-18 10.31.05.png"; a second one in the same second is
// "2026-12-18 10.31.05 2.png", then " 3", ...). The program only ever adds to the album folder:
// it never reads, renames or deletes anything there, so a parent may tidy it freely; a name
// already taken (by an earlier run, or a parent's own file) is never replaced, the next number is
// taken instead.
//
// The same picture is kept once: the album knows the content keys of what it was given, this run
// and earlier ones, from a list of its own kept outside the album folder (it never reads the
// folder to learn what is there); a blank sheet is never kept.
//
// Encoding and writing happen on a thread of the album's own, fed through a queue, so the
// user-interface thread only copies the picture; each file appears whole or not at all. When the
// album cannot be written (a full disk, a folder without the right to write) the album alone
// suffers: one line on standard error, and a picture handed over as a file stays where it is.
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "pictures/PictureKey.h"

class TBitmap;

// The album file's name for a picture that left the view at local time when, the number-th in
// that second (1 for the first); the stem is the name without ".png".
std::string AlbumPictureStem(const std::tm& when, int number);
std::string AlbumPictureName(const std::tm& when, int number);
// The stem for a picture leaving the view now.
std::string AlbumPictureStemNow();

class TAlbum {
 public:
  // folder: where the pictures go; it is made (with its parents) when the first picture comes.
  // keysFile: the list of the keys of the pictures written so far, read here and added to after
  // each picture written; none when empty.
  explicit TAlbum(std::string folder, std::string keysFile = "");
  // Pictures still waiting are dropped (see Finish); the one being written is finished.
  ~TAlbum();
  TAlbum(const TAlbum&) = delete;
  TAlbum& operator=(const TAlbum&) = delete;

  const std::string& Folder() const { return FFolder; }

  // Keeps a copy of picture, named by the time now. Nothing happens for a blank picture or one
  // this run has kept already. key: PictureKey(picture), when the caller has it.
  void Keep(const TBitmap& picture);
  void Keep(const TBitmap& picture, TPictureKey key);
  // Keeps the picture that the BMP file at path (outside the album) holds, named by the time
  // now, and removes the file once the album holds its picture (or held it already). A file
  // whose picture cannot be kept, or read, stays where it is.
  void KeepFile(const std::string& path);
  // True when a picture of that key was handed to the album (written, or waiting this run).
  bool Holds(TPictureKey key) const;

  // Waits until every picture handed over is written or has failed, at most timeout; false when
  // pictures were still waiting at the end.
  bool Finish(std::chrono::milliseconds timeout);

  // Pictures written into the album so far, and pictures that could not be; for tests.
  int Written() const;
  int Failed() const;

 private:
  struct TJob {
    std::unique_ptr<TBitmap> Picture;  // or:
    std::string File;                  // a BMP file to keep and then remove
    TPictureKey Key = 0;
    std::tm When{};
    int Number = 1;
  };

  void Queue(TJob job);
  void Work();
  void Write(TJob& job);
  bool WritePicture(const TBitmap& picture, const TJob& job);
  void Report(const std::string& why);
  static std::string Readable(std::string text);
  void ReadKeys();
  void AddKey(TPictureKey key) const;

  const std::string FFolder;
  const std::string FKeysFile;
  // The second of the last name given and how many names it gave (user-interface thread).
  std::time_t FLastSecond = 0;
  int FInLastSecond = 0;

  mutable std::mutex FMutex;
  std::condition_variable FWake;
  std::condition_variable FIdle;
  std::deque<TJob> FJobs;
  std::set<TPictureKey> FKeys;      // kept by this run, or waiting to be
  std::unique_ptr<TBitmap> FSpare;  // a written picture's memory, for the next copy
  bool FBusy = false;               // a job is being written
  bool FQuit = false;
  bool FFailing = false;  // the last write failed: said once until one succeeds again
  int FWritten = 0;
  int FFailed = 0;
  std::thread FWriter;
};
