#include "workspace/CellPictures.h"

#include <algorithm>
#include <exception>
#include <string_view>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "workspace/PictureRules.h"

namespace {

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
      picture.LoadFromMemory(std::string_view(reinterpret_cast<const char*>(bmp.Bytes.get()), bmp.Size), "bmp");
    } else {
      picture.LoadFromFile(file);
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

TCellPictures::TCellPictures(int size, int workers) : FSize(size), FTakerPicture(std::make_unique<TPicture>()) {
  for (int i = 0; i < workers; ++i) FWorkers.emplace_back([this] { Work(); });
}

TCellPictures::~TCellPictures() {
  {
    std::lock_guard<std::mutex> lock(FLock);
    FStopping = true;
  }
  FChanged.notify_all();
  for (std::thread& worker : FWorkers) worker.join();
}

int TCellPictures::DefaultWorkers() {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(processors - 1, 1, 2);
}

void TCellPictures::Request(const std::vector<std::string>& files, TCellFit fit) {
  {
    std::lock_guard<std::mutex> lock(FLock);
    // Put at the front in reverse, so that they come out in the order given. A key still queued
    // further back is skipped there once its cell is made.
    for (auto file = files.rbegin(); file != files.rend(); ++file) {
      TKey key{*file, fit};
      const auto [entry, added] = FEntries.try_emplace(key);
      if (added || entry->second.State == TState::Queued) FQueue.push_front(std::move(key));
    }
  }
  FChanged.notify_all();
}

std::unique_ptr<TBitmap> TCellPictures::Take(const std::string& file, TCellFit fit) {
  const TKey key{file, fit};
  std::unique_lock<std::mutex> lock(FLock);
  auto entry = FEntries.find(key);
  if (entry == FEntries.end() || entry->second.State == TState::Queued) {
    // Nobody has started it: made here, outside the lock. Its queued key is skipped later.
    if (entry != FEntries.end()) FEntries.erase(entry);
    lock.unlock();
    return MakeCellPicture(file, fit, FSize, *FTakerPicture);
  }
  // A worker makes it: meanwhile this thread makes queued cells as a worker would.
  while (entry->second.State != TState::Made) {
    if (!MakeNextQueued(lock, *FTakerPicture)) FChanged.wait(lock);
  }
  std::unique_ptr<TBitmap> cell = std::move(entry->second.Cell);
  FEntries.erase(entry);
  return cell;
}

bool TCellPictures::MakeNextQueued(std::unique_lock<std::mutex>& lock, TPicture& picture) {
  while (!FQueue.empty()) {
    const TKey key = std::move(FQueue.front());
    FQueue.pop_front();
    auto entry = FEntries.find(key);
    // Taken (and made) by its taker since it was queued.
    if (entry == FEntries.end() || entry->second.State != TState::Queued) continue;
    entry->second.State = TState::Making;
    lock.unlock();
    std::unique_ptr<TBitmap> cell = MakeCellPicture(key.first, key.second, FSize, picture);
    lock.lock();
    Finish(key, std::move(cell));
    return true;
  }
  return false;
}

void TCellPictures::Work() {
  {
    TPicture picture;
    std::unique_lock<std::mutex> lock(FLock);
    for (;;) {
      FChanged.wait(lock, [this] { return FStopping || !FQueue.empty(); });
      if (FStopping) break;
      MakeNextQueued(lock, picture);
    }
  }
  EndPictureThread();
}

void TCellPictures::Finish(const TKey& key, std::unique_ptr<TBitmap> cell) {
  // Entries being made are only erased by their taker after this, so the entry is still there.
  TEntry& entry = FEntries.at(key);
  entry.Cell = std::move(cell);
  entry.State = TState::Made;
  FChanged.notify_all();
}
