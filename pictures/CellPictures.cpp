#include "pictures/CellPictures.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <string_view>

#include "pictures/PictureRules.h"
#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"

namespace {

// How much less than the rest of the program the cell workers count when the processors are busy.
constexpr int kWorkerNice = 10;

// Every pixel of a picture with transparent parts is fully transparent. A picture of one solid
// colour still shows that colour.
bool FullyTransparent(const TBitmap& picture) {
  if (!picture.AlphaChannel) return false;
  const TPixel* pixel = picture.Bits();
  const TPixel* end = pixel + static_cast<std::size_t>(picture.Width()) * picture.Height();
  return std::all_of(pixel, end, [](TPixel p) { return (p >> 24) == 0; });
}

}  // namespace

std::unique_ptr<TBitmap> MakeCellPicture(const std::string& file, TCellFit fit, int size, TPicture& picture) {
  auto cell = std::make_unique<TBitmap>(size, size);
  try {
    if (IsBmpFile(file)) {
      // Black-and-white pages are scaled straight from their bits, the same pixels as decoding
      // them whole and then scaling, at a fraction of the cost; other BMP files are decoded.
      const TBmpFileBytes bmp = ReadBmpFile(file);
      TCanvas& canvas = cell->Canvas();
      if (DrawOneBitBmpScaled(bmp.Span(), *cell, [&](int w, int h) { return FitAndCentre(canvas.ClipRect(), w, h); }))
        return cell;
      picture.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(bmp.Bytes.get()), bmp.Size), "bmp",
                             TDecodeLimits::Fitting(size, size));
    } else {
      picture.LoadFromFile(file, TDecodeLimits::Fitting(size, size));
    }
  } catch (const std::exception&) {
    return nullptr;
  }
  // A picture that comes out with nothing to see (a drawing made only of text, which the
  // decoder does not draw) would be a blank cell whose choice wipes the drawing: it takes none.
  if (FullyTransparent(*picture.Graphic())) return nullptr;
  DrawFitted(*picture.Graphic(), *cell, fit == TCellFit::CopyPixels);
  return cell;
}

TCellPictures::TCellPictures(int size, int workers, std::chrono::milliseconds patience, TCellMaker maker)
    : FPatience(patience),
      FShared(std::make_shared<TShared>(size, std::move(maker))),
      FTakerPicture(std::make_unique<TPicture>()) {
  FShared->Working = workers;
  for (int i = 0; i < workers; ++i) FWorkers.emplace_back([shared = FShared] { Work(shared); });
}

TCellPictures::~TCellPictures() {
  std::unique_lock<std::mutex> lock(FShared->Lock);
  FShared->Stopping = true;
  FShared->OnMade = nullptr;  // a worker left to end by itself tells nobody
  FShared->Changed.notify_all();
  const bool ended = FShared->Changed.wait_for(lock, FPatience, [this] { return FShared->Working == 0; });
  lock.unlock();
  for (std::thread& worker : FWorkers) {
    if (ended)
      worker.join();
    else
      worker.detach();  // it holds the shared state and ends once its file lets it go
  }
}

int TCellPictures::DefaultWorkers() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors - 1, 1, 2);
}

void TCellPictures::Request(const std::vector<std::string>& files, TCellFit fit) {
  {
    std::lock_guard<std::mutex> lock(FShared->Lock);
    // Put at the front in reverse, so that they come out in the order given. A key still queued
    // further back is skipped there once its cell is made.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
      TKey key{*file, fit};
      auto [entry, added] = FShared->Entries.try_emplace(key);
      // A cell abandoned by its taker is asked for anew once its worker lets it go.
      if (added || entry->second.State == TState::Queued) FShared->Queue.push_front(std::move(key));
    }
  }
  FShared->Changed.notify_all();
}

std::unique_ptr<TBitmap> TCellPictures::Take(const std::string& file, TCellFit fit) {
  const TKey key{file, fit};
  std::unique_lock<std::mutex> lock(FShared->Lock);
  auto entry = FShared->Entries.find(key);
  if (entry == FShared->Entries.end() || entry->second.State == TState::Queued) {
    // Nobody has started it: made here, outside the lock. Its queued key is skipped later.
    if (entry != FShared->Entries.end()) FShared->Entries.erase(entry);
    lock.unlock();
    return FShared->Maker(file, fit, FShared->Size, *FTakerPicture);
  }
  if (entry->second.State == TState::Abandoned) return nullptr;  // its worker is still stuck
  // A worker makes it: meanwhile this thread makes queued cells as a worker would.
  const auto deadline = std::chrono::steady_clock::now() + FPatience;
  while (entry->second.State != TState::Made) {
    if (FShared->MakeNextQueued(lock, *FTakerPicture)) continue;
    if (FShared->Changed.wait_until(lock, deadline) == std::cv_status::timeout && entry->second.State != TState::Made) {
      entry->second.State = TState::Abandoned;  // dropped when its worker finishes
      return nullptr;
    }
  }
  std::unique_ptr<TBitmap> cell = std::move(entry->second.Cell);
  FShared->Entries.erase(entry);
  return cell;
}

std::optional<std::unique_ptr<TBitmap>> TCellPictures::Poll(const std::string& file, TCellFit fit) {
  if (FWorkers.empty()) return Take(file, fit);  // nobody else makes cells
  const TKey key{file, fit};
  std::unique_lock<std::mutex> lock(FShared->Lock);
  auto entry = FShared->Entries.find(key);
  if (entry == FShared->Entries.end()) {
    lock.unlock();
    Request({file}, fit);
    return std::nullopt;
  }
  switch (entry->second.State) {
    case TState::Queued: return std::nullopt;
    case TState::Abandoned: return std::unique_ptr<TBitmap>();  // its worker is still stuck
    case TState::Making:
      if (std::chrono::steady_clock::now() - entry->second.Started < FPatience) return std::nullopt;
      entry->second.State = TState::Abandoned;  // dropped when its worker finishes
      return std::unique_ptr<TBitmap>();
    case TState::Made: break;
  }
  std::unique_ptr<TBitmap> cell = std::move(entry->second.Cell);
  FShared->Entries.erase(entry);
  return cell;
}

void TCellPictures::Forget(const std::string& file, TCellFit fit) {
  std::lock_guard<std::mutex> lock(FShared->Lock);
  auto entry = FShared->Entries.find({file, fit});
  if (entry == FShared->Entries.end()) return;
  if (entry->second.State == TState::Making)
    entry->second.State = TState::Abandoned;  // dropped when its worker finishes
  else if (entry->second.State != TState::Abandoned)
    FShared->Entries.erase(entry);  // a queued key left behind is skipped
}

void TCellPictures::SetOnMade(std::function<void()> onMade) {
  std::lock_guard<std::mutex> lock(FShared->Lock);
  FShared->OnMade = std::move(onMade);
}

bool TCellPictures::WaitForMade(std::chrono::milliseconds timeout) {
  std::unique_lock<std::mutex> lock(FShared->Lock);
  const unsigned long long before = FShared->MadeCount;
  return FShared->Changed.wait_for(lock, timeout, [&] { return FShared->MadeCount != before; });
}

bool TCellPictures::TShared::MakeNextQueued(std::unique_lock<std::mutex>& lock, TPicture& picture) {
  while (!Queue.empty()) {
    const TKey key = std::move(Queue.front());
    Queue.pop_front();
    auto entry = Entries.find(key);
    // Taken (and made) by its taker since it was queued.
    if (entry == Entries.end() || entry->second.State != TState::Queued) continue;
    entry->second.State = TState::Making;
    entry->second.Started = std::chrono::steady_clock::now();
    lock.unlock();
    std::unique_ptr<TBitmap> cell = Maker(key.first, key.second, Size, picture);
    lock.lock();
    Finish(key, std::move(cell));
    return true;
  }
  return false;
}

void TCellPictures::Work(const std::shared_ptr<TShared>& shared) {
  // Cells are made in the time the user-interface thread leaves: on a busy machine the window
  // answers first. (On Linux a thread's nice value is its own; failing to set it changes nothing.)
  setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), kWorkerNice);
  {
    TPicture picture;
    std::unique_lock<std::mutex> lock(shared->Lock);
    for (;;) {
      shared->Changed.wait(lock, [&] { return shared->Stopping || !shared->Queue.empty(); });
      if (shared->Stopping) break;
      shared->MakeNextQueued(lock, picture);
    }
    --shared->Working;
    shared->Changed.notify_all();
  }
  EndPictureThread();
}

void TCellPictures::TShared::Finish(const TKey& key, std::unique_ptr<TBitmap> cell) {
  // Entries being made are only erased by their taker after this, so the entry is still there.
  TEntry& entry = Entries.at(key);
  if (entry.State == TState::Abandoned) {
    Entries.erase(key);
  } else {
    entry.Cell = std::move(cell);
    entry.State = TState::Made;
  }
  ++MadeCount;
  Changed.notify_all();
  // Told under the lock, so that it is never called once this object has cleared it.
  if (OnMade) OnMade();
}
