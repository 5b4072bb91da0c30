// The chooser's cell pictures made on worker threads: the same pixels as made on one thread, in
// whatever order the files are asked for and taken, and pages built with workers the same as
// pages built without.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "pictures/CellPictures.h"
#include "pictures/Stringhl.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Random.h"
#include "platform/ui/Application.h"
#include "tests/support/TempFolder.h"
#include "tests/workspace/chooser_support.h"

namespace {

// Pictures with detail (so averaging shows), of shapes that fit their cells differently.
void WriteDetailedPicture(const std::string& path, int width, int height, int seed) {
  TBitmap picture(width, height);
  TCanvas& canvas = picture.Canvas();
  for (int i = 0; i < 12; ++i) {
    canvas.Brush.Color = RGB((seed * 37 + i * 53) % 256, (seed * 11 + i * 97) % 256, (i * 29) % 256);
    const int x = (seed * 13 + i * 31) % width, y = (seed * 7 + i * 17) % height;
    canvas.FillRect({x, y, x + width / 3 + 1, y + height / 4 + 1});
  }
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  picture.SaveToFile(path);
}

bool SamePixels(const TBitmap& a, const TBitmap& b) {
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    if (!std::equal(a.ScanLine(y), a.ScanLine(y) + a.Width(), b.ScanLine(y))) return false;
  return true;
}

class CellPicturesThreads : public ::testing::Test {
 protected:
  void SetUp() override {
    const int sizes[][2] = {{300, 200}, {50, 400}, {96, 96}, {20, 10}, {1000, 700}, {7, 3}};
    for (int i = 0; i < 24; ++i) {
      const std::string path = Folder / ("pic" + std::to_string(i) + ".bmp");
      WriteDetailedPicture(path, sizes[i % 6][0], sizes[i % 6][1], i);
      Files.push_back(path);
    }
    // Clip art of other kinds goes through the image decoding library, on several threads at once.
    for (int i = 0; i < 8; ++i) {
      std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
          SDL_CreateRGBSurfaceWithFormat(0, 60 + i * 40, 200 - i * 15, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
      for (int y = 0; y < surface->h; ++y)
        for (int x = 0; x < surface->w; ++x)
          static_cast<Uint32*>(surface->pixels)[y * surface->pitch / 4 + x] =
              (x + y) % 17 < 3 ? 0u : 0xFF000000u | static_cast<Uint32>(x * 2654435761u ^ y * 40503u ^ i);
      const std::string path = Folder / ("clip" + std::to_string(i) + ".png");
      ASSERT_EQ(IMG_SavePNG(surface.get(), path.c_str()), 0);
      Files.push_back(path);
    }
    Files.push_back(Folder / "missing.bmp");
    std::FILE* damaged = std::fopen((Folder / "damaged.bmp").c_str(), "wb");
    std::fputs("BM not really", damaged);
    std::fclose(damaged);
    Files.push_back(Folder / "damaged.bmp");
  }

  // The cell of every file for a fit, made one after the other on this thread.
  std::vector<std::unique_ptr<TBitmap>> OneByOne(TCellFit fit) const {
    TPicture picture;
    std::vector<std::unique_ptr<TBitmap>> cells;
    for (const std::string& file : Files) cells.push_back(MakeCellPicture(file, fit, 96, picture));
    return cells;
  }

  void ExpectSame(const std::vector<std::unique_ptr<TBitmap>>& expected, std::size_t i,
                  const std::unique_ptr<TBitmap>& cell) const {
    ASSERT_EQ(expected[i] == nullptr, cell == nullptr) << Files[i];
    if (cell) {
      EXPECT_TRUE(SamePixels(*expected[i], *cell)) << Files[i];
    }
  }

  TTempFolder Folder;
  std::vector<std::string> Files;
};

TEST_F(CellPicturesThreads, WorkersMakeTheSameCellsAsOneThread) {
  for (TCellFit fit : {TCellFit::Stretch, TCellFit::CopyPixels}) {
    const auto expected = OneByOne(fit);
    for (int workers : {0, 1, 2, 4}) {
      TCellPictures cells(96, workers);
      cells.Request(Files, fit);
      // Taken from the back: the taker waits for some and makes others itself.
      for (std::size_t i = Files.size(); i-- > 0;) ExpectSame(expected, i, cells.Take(Files[i], fit));
    }
  }
}

TEST_F(CellPicturesThreads, LaterRequestsGoAheadAndNothingIsMadeTwiceOrLost) {
  const auto expected = OneByOne(TCellFit::Stretch);
  TCellPictures cells(96, 2);
  cells.Request(Files, TCellFit::Stretch);
  // Asked for again (moved ahead), some of them twice, and one never asked for at all.
  const std::vector<std::string> again(Files.begin() + 10, Files.begin() + 20);
  cells.Request(again, TCellFit::Stretch);
  cells.Request(again, TCellFit::Stretch);
  for (std::size_t i = 0; i < Files.size(); ++i) ExpectSame(expected, i, cells.Take(Files[i], TCellFit::Stretch));
  // Taken cells are forgotten: asked for once more, they are made afresh.
  cells.Request({Files[3]}, TCellFit::Stretch);
  ExpectSame(expected, 3, cells.Take(Files[3], TCellFit::Stretch));
}

TEST_F(CellPicturesThreads, GoesAwayWithCellsQueuedAndNotTaken) {
  for (int round = 0; round < 5; ++round) {
    TCellPictures cells(96, 2);
    cells.Request(Files, TCellFit::CopyPixels);
    if (round % 2) cells.Take(Files[round], TCellFit::CopyPixels);
  }
}

// A worker stuck in a file (as on a network folder that went away) holds neither the taker nor
// the end: the taker gives up on that cell after the patience and gets the others, and the
// cells go away leaving the stuck worker to end by itself, which it then does safely.
TEST_F(CellPicturesThreads, AStuckWorkerHoldsNeitherTheTakerNorTheEnd) {
  struct TGate {
    std::mutex Lock;
    std::condition_variable Changed;
    bool Entered = false, Open = false;
  };
  const auto gate = std::make_shared<TGate>();
  const std::string stuck = Folder / "stuck.png";
  TCellMaker maker = [gate, stuck](const std::string& file, TCellFit fit, int size, TPicture& picture) {
    if (file == stuck) {
      std::unique_lock<std::mutex> lock(gate->Lock);
      gate->Entered = true;
      gate->Changed.notify_all();
      gate->Changed.wait(lock, [&] { return gate->Open; });
    }
    return MakeCellPicture(file, fit, size, picture);
  };
  auto openGate = [gate] {
    std::lock_guard<std::mutex> lock(gate->Lock);
    gate->Open = true;
    gate->Changed.notify_all();
  };
  const auto expected = OneByOne(TCellFit::Stretch);
  std::future<void> run = std::async(std::launch::async, [&] {
    TCellPictures cells(96, 1, std::chrono::milliseconds(200), maker);
    cells.Request({stuck}, TCellFit::Stretch);
    cells.Request(Files, TCellFit::Stretch);
    {
      std::unique_lock<std::mutex> lock(gate->Lock);
      gate->Changed.wait(lock, [&] { return gate->Entered; });
    }
    EXPECT_EQ(cells.Take(stuck, TCellFit::Stretch), nullptr);
    EXPECT_EQ(cells.Take(stuck, TCellFit::Stretch), nullptr);  // still stuck: no second wait
    for (std::size_t i = 0; i < Files.size(); ++i) ExpectSame(expected, i, cells.Take(Files[i], TCellFit::Stretch));
  });
  if (run.wait_for(std::chrono::seconds(30)) != std::future_status::ready) {
    ADD_FAILURE() << "the taker or the end waited for the stuck worker";
    openGate();
  }
  run.get();
  openGate();  // the worker left behind ends now, with the state it shares
}

// The pages of the main window, built with workers or on the user-interface thread alone.
class ChooserPagesThreads : public TChooserTest {
 protected:
  // Every clip page and the background page, as pictures.
  std::vector<std::unique_ptr<TBitmap>> BuildPages(int workers) {
    TScopedRandomSource fixed([](int n) { return (n * 7 + 3) % n; });
    CreateMainWindow();
    Application->CreateForm(FormClips);
    FormClips->SetPages(FormTikoDaub);
    SetCellPictures(*FormTikoDaub, std::make_unique<TCellPictures>(ChooserPicture, workers));
    if (workers > 0) FormTikoDaub->RequestFirstPages();
    ShowMainWindow();
    while (FormTikoDaub->BuildNextClipPage()) {
      FormTikoDaub->FinishPageBuilds();
    }
    FormTikoDaub->FinishPageBuilds();
    std::vector<std::unique_ptr<TBitmap>> pages;
    for (TImageList* list : {FormClips->ImageListClip.get(), FormClips->ImageListBmp.get()})
      for (int i = 0; i < list->Count(); ++i) {
        pages.push_back(std::make_unique<TBitmap>());
        list->GetBitmap(i, *pages.back());
      }
    Names = Lines(FormTikoDaub->SHClips());
    return pages;
  }

  std::vector<std::string> Names;
};

TEST_F(ChooserPagesThreads, PagesBuiltByWorkersAreThoseOfOneThread) {
  std::vector<std::unique_ptr<TBitmap>> pages[2];
  std::vector<std::string> names[2];
  for (int workers : {0, 2}) {
    if (workers > 0) {
      TearDown();
      SetUp();
    }
    for (int i = 0; i < 40; ++i) {
      char name[32];
      std::snprintf(name, sizeof name, "Clips/c%02d.bmp", i);
      WriteDetailedPicture(InFolder(name), 40 + i * 9, 30 + i * 5, i);
      std::snprintf(name, sizeof name, "Bmps/One/b%02d.bmp", i);
      if (i < 6) WriteDetailedPicture(InFolder(name), 800 - i * 50, 560, i);
    }
    std::FILE* damaged = std::fopen(InFolder("Clips/damaged.png").c_str(), "wb");
    std::fputs("not a picture", damaged);
    std::fclose(damaged);
    const int run = workers > 0;
    pages[run] = BuildPages(workers);
    for (const std::string& path : Names) names[run].push_back(NameOf(path));
  }
  EXPECT_EQ(names[0], names[1]);
  EXPECT_EQ(names[1].size(), 40u);
  ASSERT_EQ(pages[1].size(), 3u);  // two clip pages, one background page
  ASSERT_EQ(pages[0].size(), pages[1].size());
  for (std::size_t i = 0; i < pages[0].size(); ++i) EXPECT_TRUE(SamePixels(*pages[0][i], *pages[1][i])) << "page " << i;
}

}  // namespace
