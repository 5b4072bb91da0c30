// The chooser's pages: which files each page takes, in which cells, and what the lists hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pictures/FSplit.h"
#include "pictures/Stringhl.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Random.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "tests/support/PictureDecoderInUse.h"
#include "tests/workspace/chooser_support.h"

namespace {

class ChooserPages : public TChooserTest {};

// How many clips, and how many of them each page shows once the pool is used up.
struct TClipPagesCase {
  int clips;
  std::vector<int> pageSizes;
};

class ClipPages : public TChooserTest, public ::testing::WithParamInterface<TClipPagesCase> {};

TEST_P(ClipPages, ComeInPagesOf33EachClipOnce) {
  const TClipPagesCase& c = GetParam();
  WriteClips(c.clips);
  Start();
  // The show handler built the first page; the builders then go on until the pool is empty.
  EXPECT_EQ(FormClips->ImageListClip->Count(), c.clips > 0 ? 1 : 0);
  while (FormTikoDaub->BuildNextClipPage()) {
    FormTikoDaub->FinishPageBuilds();
  }
  TImageList& pages = *FormClips->ImageListClip;
  ASSERT_EQ(pages.Count(), static_cast<int>(c.pageSizes.size()));
  const std::vector<std::string> placed = Lines(FormTikoDaub->SHClips());
  EXPECT_EQ(static_cast<int>(placed.size()), c.clips);
  EXPECT_EQ(static_cast<int>(std::set<std::string>(placed.begin(), placed.end()).size()), c.clips);
  EXPECT_EQ(FormTikoDaub->SHClipsAux()->Strings().Count(), 0);
  // Entry page x 33 + cell shows in that cell; the cells after the last clip stay white.
  for (int page = 0; page < pages.Count(); ++page)
    for (int cell = 0; cell < ChooserPageCells; ++cell) {
      const int index = page * ChooserPageCells + cell;
      const TColor expected =
          cell < c.pageSizes[page] ? ClipColor(std::stoi(NameOf(placed[index]).substr(4, 2))) : clWhite;
      EXPECT_EQ(PageCell(pages, page, cell), expected) << "page " << page << " cell " << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, ClipPages,
                         ::testing::Values(TClipPagesCase{0, {}}, TClipPagesCase{1, {1}}, TClipPagesCase{33, {33}},
                                           TClipPagesCase{34, {33, 1}}, TClipPagesCase{67, {33, 33, 1}}));

TEST_F(ChooserPages, ClipsAreDrawnAtRandomFromANameOrderedPool) {
  // Always the first of the pool: the page shows the files in name order, whatever their case.
  TScopedRandomSource first([](int) { return 0; });
  for (const char* name : {"Clips/b.bmp", "Clips/C.bmp", "Clips/a.bmp", "Clips/B2.bmp"}) WritePicture(name, clRed);
  Start();
  std::vector<std::string> names;
  for (const std::string& path : Lines(FormTikoDaub->SHClips())) names.push_back(NameOf(path));
  EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.bmp", "B2.bmp", "C.bmp"}));
}

// Folders in name order, each page from one folder; 32 pictures at most on a page, cell 32
// always empty; a folder of more goes on over as many pages as it needs.
TEST_F(ChooserPages, EachBackgroundFolderGivesPagesOf33Entries) {
  const std::pair<const char*, int> folders[] = {
      {"b_three", 3}, {"A_empty", 0}, {"c_full", 32}, {"D_large", 35}, {"e_huge", 65}};
  for (const auto& [folder, files] : folders) {
    MakeFolder(std::string("Bmps/") + folder);
    for (int i = 0; i < files; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "Bmps/%s/pic%02d.bmp", folder, i);
      WritePicture(name, ClipColor(i % 32), 40, 30);
    }
  }
  struct TPage {
    const char* folder;
    int first;   // its first file
    int placed;  // files on it
  };
  const TPage pages[] = {{"A_empty", 0, 0},  {"b_three", 0, 3}, {"c_full", 0, 32},  {"D_large", 0, 32},
                         {"D_large", 32, 3}, {"e_huge", 0, 32}, {"e_huge", 32, 32}, {"e_huge", 64, 1}};
  const int pageCount = static_cast<int>(std::size(pages));
  Start();
  while (FormTikoDaub->BuildNextBackgroundPage()) {
    FormTikoDaub->FinishPageBuilds();
  }
  const std::vector<std::string> entries = Lines(FormTikoDaub->SHBmps());
  ASSERT_EQ(entries.size(), static_cast<std::size_t>(pageCount * ChooserPageCells));
  ASSERT_EQ(FormClips->ImageListBmp->Count(), pageCount);
  EXPECT_EQ(FormTikoDaub->SHBmpsAux()->Strings().Count(), 0);
  for (int page = 0; page < pageCount; ++page) {
    const TPage& p = pages[page];
    SCOPED_TRACE(std::string(p.folder) + " page " + std::to_string(page));
    // Pages shown long ago are let go; shown again, a page is built again as it was.
    FormTikoDaub->PageShown(true, page);
    FormTikoDaub->FinishPageBuilds();
    for (int cell = 0; cell < ChooserPageCells; ++cell) {
      const std::string& entry = entries[page * ChooserPageCells + cell];
      if (cell < p.placed) {
        char name[16];
        std::snprintf(name, sizeof name, "pic%02d.bmp", p.first + cell);
        EXPECT_EQ(NameOf(entry), name);
        EXPECT_NE(entry.find(p.folder), std::string::npos);
        EXPECT_EQ(PageCell(*FormClips->ImageListBmp, page, cell), ClipColor((p.first + cell) % 32));
      } else {
        EXPECT_EQ(entry, "") << "cell " << cell;
        EXPECT_EQ(PageCell(*FormClips->ImageListBmp, page, cell), clWhite);
      }
    }
  }
}

TEST_F(ChooserPages, UnreadableFilesTakeNoCellAndStartUpFinishes) {
  // Good pictures among files the loader cannot read: each page shows the good ones side by side.
  WritePicture("Clips/a_good.bmp", clRed);
  Folder.Write("Clips/b_damaged.bmp", "BM not a picture");
  Folder.Write("Clips/c_notes.txt", "hello");
  Folder.Write("Clips/d_unknown.xyz", "??");
  Folder.Write("Clips/e_empty.png", "");
  // A PNG header claiming 100000 x 100000 pixels: refused before the decoder takes memory.
  std::string huge("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\x01\x86\xa0\0\x01\x86\xa0\x08\x06\0\0\0", 29);
  Folder.Write("Clips/e_huge.png", huge + std::string(64, '\0'));
  WritePicture("Clips/f_good.bmp", clBlue);
  WritePicture("Bmps/Page/a_good.bmp", clRed);
  WritePicture("Bmps/Page/b_picture.bmp.png", clGreen);  // a BMP in disguise: not a BMP file
  Folder.Write("Bmps/Page/c_damaged.bmp", "BM");
  Folder.Write("Bmps/Page/d_readme.txt", "colour me");
  WritePicture("Bmps/Page/e_good.BMP", clBlue);
  TScopedRandomSource first([](int) { return 0; });
  CreateSplash();
  Start();
  // The show handler reached its end: it armed the splash timer that unlocks the main window.
  EXPECT_TRUE(FormSplit->Timer->Enabled());
  std::vector<std::string> clips, backgrounds;
  for (const std::string& path : Lines(FormTikoDaub->SHClips())) clips.push_back(NameOf(path));
  for (const std::string& path : Lines(FormTikoDaub->SHBmps())) backgrounds.push_back(NameOf(path));
  EXPECT_EQ(clips, (std::vector<std::string>{"a_good.bmp", "f_good.bmp"}));
  ASSERT_EQ(backgrounds.size(), 33u);
  EXPECT_EQ(backgrounds[0], "a_good.bmp");
  EXPECT_EQ(backgrounds[1], "e_good.BMP");
  EXPECT_EQ(backgrounds[2], "");
  EXPECT_EQ(FormTikoDaub->SHBmpsAux()->Strings().Count(), 0);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 0), clRed);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 1), clBlue);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 2), clWhite);
  EXPECT_EQ(PageCell(*FormClips->ImageListBmp, 0, 1), clBlue);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

// A picture that comes out with nothing to see takes no cell, so no blank cell can wipe the
// drawing: a drawing made only of text (the decoder draws no text) or of invisible shapes. A
// picture of one solid colour, white included, is still a picture.
TEST_F(ChooserPages, PicturesThatDrawAsNothingTakeNoCell) {
  const std::string open = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">)";
  MakeFolder("Clips");
  Folder.Write("Clips/a_text.svg", open + R"(<text x="2" y="20" font-size="12">Hello</text></svg>)");
  Folder.Write("Clips/b_solid.svg", open + R"(<rect width="40" height="30" fill="#0000ff"/></svg>)");
  Folder.Write("Clips/c_invisible.svg",
               open + R"(<rect width="40" height="30" fill="#ff0000" fill-opacity="0"/></svg>)");
  Folder.Write("Clips/d_white.svg", open + R"(<rect width="40" height="30" fill="#ffffff"/></svg>)");
  WritePicture("Clips/e_good.bmp", clRed);
  TScopedRandomSource first([](int) { return 0; });
  Start();
  std::vector<std::string> clips;
  for (const std::string& path : Lines(FormTikoDaub->SHClips())) clips.push_back(NameOf(path));
  EXPECT_EQ(clips, (std::vector<std::string>{"b_solid.svg", "d_white.svg", "e_good.bmp"}));
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 0), clBlue);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 2), clRed);
}

// Turning pages holds a bounded number of pages in memory, however many pages there are and
// however often they are turned, whether the builds keep up or not: pages shown long ago are let
// go, and built again as they were when they are shown again.
TEST_F(ChooserPages, FiveHundredTurnsHoldABoundedNumberOfPages) {
  constexpr int kPages = 20;
  WriteClips(kPages * ChooserPageCells);
  Start();
  FormClips->Show();
  Pump();
  int mostHeld = 0;
  for (int turn = 0; turn < 500; ++turn) {
    FormClips->BtnNextClick(nullptr);
    Pump();
    if (turn % 3 == 0) FormTikoDaub->FinishPageBuilds();
    mostHeld = std::max(mostHeld, FormClips->ImageListClip->HeldCount());
  }
  FormTikoDaub->FinishPageBuilds();
  TImageList& pages = *FormClips->ImageListClip;
  EXPECT_EQ(pages.Count(), kPages);
  EXPECT_LE(mostHeld, TFormTikoDaub::HeldChooserPages + 1);
  EXPECT_GE(mostHeld, TFormTikoDaub::HeldChooserPages);
  const std::vector<std::string> placed = Lines(FormTikoDaub->SHClips());
  ASSERT_EQ(static_cast<int>(placed.size()), kPages * ChooserPageCells);
  for (int page : {FormClips->ClipPage(), (FormClips->ClipPage() + 7) % kPages}) {
    FormTikoDaub->PageShown(false, page);
    FormTikoDaub->FinishPageBuilds();
    ASSERT_TRUE(pages.Held(page));
    for (int cell : {0, 16, 32}) {
      const std::string& clip = placed[page * ChooserPageCells + cell];
      EXPECT_EQ(PageCell(pages, page, cell), ClipColor(std::stoi(NameOf(clip).substr(4))))
          << "page " << page << " cell " << cell;
    }
  }
}

TEST_F(ChooserPages, MissingFoldersGiveNoPages) {
  Start();
  EXPECT_EQ(FormClips->ImageListClip->Count(), 0);
  EXPECT_EQ(FormClips->ImageListBmp->Count(), 0);
  EXPECT_FALSE(FormTikoDaub->BuildNextClipPage());
  EXPECT_FALSE(FormTikoDaub->BuildNextBackgroundPage());
}

}  // namespace
