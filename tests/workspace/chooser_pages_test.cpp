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
  }
  TImageList& pages = *FormClips->ImageListClip;
  ASSERT_EQ(pages.Count(), static_cast<int>(c.pageSizes.size()));
  const std::vector<std::string> placed = Lines(FormTikoDaub->SHClips);
  EXPECT_EQ(static_cast<int>(placed.size()), c.clips);
  EXPECT_EQ(static_cast<int>(std::set<std::string>(placed.begin(), placed.end()).size()), c.clips);
  EXPECT_EQ(FormTikoDaub->SHClipsAux->Strings().Count(), 0);
  // Entry page x 33 + cell shows in that cell; the cells after the last clip stay white.
  for (int page = 0; page < pages.Count(); ++page)
    for (int cell = 0; cell < ChooserPageCells; ++cell) {
      const int index = page * ChooserPageCells + cell;
      const TColor expected = cell < c.pageSizes[page] ? ClipColor(std::stoi(NameOf(placed[index]).substr(4, 2))) : clWhite;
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
  for (const std::string& path : Lines(FormTikoDaub->SHClips)) names.push_back(NameOf(path));
  EXPECT_EQ(names, (std::vector<std::string>{"a.bmp", "b.bmp", "B2.bmp", "C.bmp"}));
}

TEST_F(ChooserPages, EachBackgroundFolderGivesOnePageOf33Entries) {
  // Folders in name order; 32 pictures at most on a page, cell 32 always empty.
  struct Folder {
    const char* name;
    int files;
    int placed;
  };
  const Folder folders[] = {{"b_three", 3, 3}, {"A_empty", 0, 0}, {"c_full", 32, 32}, {"D_large", 35, 32}};
  for (const Folder& f : folders) {
    MakeFolder(std::string("Bmps/") + f.name);
    for (int i = 0; i < f.files; ++i) {
      char name[64];
      std::snprintf(name, sizeof name, "Bmps/%s/pic%02d.bmp", f.name, i);
      WritePicture(name, ClipColor(i), 40, 30);
    }
  }
  Start();
  while (FormTikoDaub->BuildNextBackgroundPage()) {
  }
  const std::vector<std::string> entries = Lines(FormTikoDaub->SHBmps);
  ASSERT_EQ(entries.size(), 4u * ChooserPageCells);
  EXPECT_EQ(FormTikoDaub->SHBmpsAux->Strings().Count(), 0);
  const int order[] = {1, 0, 2, 3};  // A_empty, b_three, c_full, D_large
  for (int page = 0; page < 4; ++page) {
    const Folder& f = folders[order[page]];
    SCOPED_TRACE(f.name);
    for (int cell = 0; cell < ChooserPageCells; ++cell) {
      const std::string& entry = entries[page * ChooserPageCells + cell];
      if (cell < f.placed) {
        char name[16];
        std::snprintf(name, sizeof name, "pic%02d.bmp", cell);
        EXPECT_EQ(NameOf(entry), name);
        EXPECT_NE(entry.find(f.name), std::string::npos);
        EXPECT_EQ(PageCell(*FormClips->ImageListBmp, page, cell), ClipColor(cell));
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
  for (const std::string& path : Lines(FormTikoDaub->SHClips)) clips.push_back(NameOf(path));
  for (const std::string& path : Lines(FormTikoDaub->SHBmps)) backgrounds.push_back(NameOf(path));
  EXPECT_EQ(clips, (std::vector<std::string>{"a_good.bmp", "f_good.bmp"}));
  ASSERT_EQ(backgrounds.size(), 33u);
  EXPECT_EQ(backgrounds[0], "a_good.bmp");
  EXPECT_EQ(backgrounds[1], "e_good.BMP");
  EXPECT_EQ(backgrounds[2], "");
  EXPECT_EQ(FormTikoDaub->SHBmpsAux->Strings().Count(), 0);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 0), clRed);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 1), clBlue);
  EXPECT_EQ(PageCell(*FormClips->ImageListClip, 0, 2), clWhite);
  EXPECT_EQ(PageCell(*FormClips->ImageListBmp, 0, 1), clBlue);
  EXPECT_EQ(Screen->Cursor(), crDefault);
}

TEST_F(ChooserPages, MissingFoldersGiveNoPages) {
  Start();
  EXPECT_EQ(FormClips->ImageListClip->Count(), 0);
  EXPECT_EQ(FormClips->ImageListBmp->Count(), 0);
  EXPECT_FALSE(FormTikoDaub->BuildNextClipPage());
  EXPECT_FALSE(FormTikoDaub->BuildNextBackgroundPage());
}

}  // namespace
