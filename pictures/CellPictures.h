#pragma once
// The pictures of the chooser's cells: each file loaded and fitted into a blank white square of
// the cell's size, as the page shows it. Loading dominates a page, so cells are made on worker
// threads, each into a bitmap of its own; the page build on the user-interface thread asks for
// the cells of a page first and then takes them in its own order, so a page is the same whether
// one thread or several made its cells.
//
// Cells are taken in one of two ways. Take makes a file asked for and not yet started by a worker
// itself, and while it waits for a worker it makes other queued cells. Poll never waits and makes
// nothing: it hands over a cell once a worker has made it, and whoever polls hears through
// OnMade when one is made, so the user-interface thread builds pages from ready cells only.
// Cells asked for and not taken (the start-up asks for the first pages' files before the lists
// exist) stay until they are taken or this object goes.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/graphics/Bitmap.h"

class TPicture;

// How a file's picture is fitted into its cell: scaled with averaging (clip art), or with its
// pixels copied, so that no colour the file lacks appears (backgrounds).
enum class TCellFit { Stretch, CopyPixels };

// The cell picture of a file: a size x size white square with the picture fitted and centred;
// nullptr when the file cannot be loaded, or not within the decoding limits (the picture is read
// at the smallest scale still at least size x size). picture is where the file is loaded; reused
// from one call to the next, it keeps the memory of the last picture.
std::unique_ptr<TBitmap> MakeCellPicture(const std::string& file, TCellFit fit, int size, TPicture& picture);

// Makes one cell: MakeCellPicture unless told otherwise.
using TCellMaker =
    std::function<std::unique_ptr<TBitmap>(const std::string& file, TCellFit fit, int size, TPicture& picture)>;

class TCellPictures {
 public:
  // How long a taker waits for a worker making its cell, and the end for working workers,
  // before going on without them: a worker stuck in a file (a folder on a network that went
  // away) must not hold the user-interface thread, and with it the program's closing.
  static constexpr std::chrono::milliseconds kDefaultPatience{3000};

  // Cells of size x size, made by that many worker threads (none: each cell is made when taken).
  TCellPictures(int size, int workers, std::chrono::milliseconds patience = kDefaultPatience,
                TCellMaker maker = MakeCellPicture);
  // Stops the workers; a cell being made is finished first, the others are dropped. A worker
  // still making a cell after the patience is left to end by itself.
  ~TCellPictures();
  TCellPictures(const TCellPictures&) = delete;
  TCellPictures& operator=(const TCellPictures&) = delete;

  // Queues the files' cells ahead of those asked for earlier, in the order given; a file being
  // made or made already is not made again.
  void Request(const std::vector<std::string>& files, TCellFit fit);
  // The file's cell (nullptr when the file cannot be loaded), which is then forgotten here.
  // Requests and takes come from one thread.
  // Waits for a worker that is making it, up to the patience (nullptr after that: the cell
  // stays empty); makes it now when nobody has started it.
  std::unique_ptr<TBitmap> Take(const std::string& file, TCellFit fit);
  // Without waiting: the file's cell once a worker has made it (then forgotten here; nullptr when
  // the file cannot be loaded, or its worker has been making it for longer than the patience),
  // nothing while it is queued or being made. A file not asked for is asked for now.
  std::optional<std::unique_ptr<TBitmap>> Poll(const std::string& file, TCellFit fit);
  // The file's cell is no longer wanted: dropped when queued or made, when made otherwise.
  void Forget(const std::string& file, TCellFit fit);
  // Called on a worker thread each time a cell has been made; set before cells are asked for
  // (it is read without the lock's order otherwise). Whoever it notifies must not poll from it.
  void SetOnMade(std::function<void()> onMade);
  // Waits up to timeout for a cell to be made; false when none was.
  bool WaitForMade(std::chrono::milliseconds timeout);

  // Workers that fit the processors: one fewer than there are, at least one, at most two (the
  // user-interface thread makes cells beside them).
  static int DefaultWorkers();

 private:
  using TKey = std::pair<std::string, TCellFit>;
  enum class TState { Queued, Making, Made, Abandoned };
  struct TEntry {
    TState State = TState::Queued;
    std::unique_ptr<TBitmap> Cell;
    std::chrono::steady_clock::time_point Started;  // when a worker began making it
  };
  // What the workers share with this object; a worker left to end by itself keeps it alive.
  struct TShared {
    const int Size;
    const TCellMaker Maker;
    std::mutex Lock;
    std::condition_variable Changed;
    std::map<TKey, TEntry> Entries;
    std::deque<TKey> Queue;  // keys of queued entries, oldest first; may hold keys taken since
    bool Stopping = false;
    int Working = 0;               // workers that have not ended
    std::function<void()> OnMade;  // cleared when this object goes
    unsigned long long MadeCount = 0;

    // Makes the oldest queued cell, unlocking while it is made; false when none is queued.
    bool MakeNextQueued(std::unique_lock<std::mutex>& lock, TPicture& picture);
    // Marks the key's entry made with its cell and wakes whoever waits.
    void Finish(const TKey& key, std::unique_ptr<TBitmap> cell);
  };

  static void Work(const std::shared_ptr<TShared>& shared);

  const std::chrono::milliseconds FPatience;
  const std::shared_ptr<TShared> FShared;
  std::unique_ptr<TPicture> FTakerPicture;  // where takers load the cells they make
  std::vector<std::thread> FWorkers;
};
