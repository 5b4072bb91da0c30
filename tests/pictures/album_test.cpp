// The album: names by date and time, one file per picture content, nothing for a blank sheet,
// pictures handed over as files, and an album that cannot be written.
#include "pictures/Album.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>

#include "pictures/FileKeys.h"
#include "pictures/PictureKey.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Picture.h"
#include "platform/system/Files.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr auto kWait = std::chrono::seconds(20);

// A white sheet with a coloured block: different (colour, x) give different pictures.
std::unique_ptr<TBitmap> Drawing(TColor colour, int x = 10, int width = 64, int height = 48) {
  auto bitmap = std::make_unique<TBitmap>(width, height);
  for (int y = 0; y < height; ++y)
    for (int i = 0; i < width; ++i) bitmap->ScanLine(y)[i] = 0xFFFFFFFFu;
  for (int y = 5; y < 20; ++y)
    for (int i = x; i < x + 8; ++i) bitmap->ScanLine(y)[i] = PixelFromColor(colour);
  return bitmap;
}

// The album's files, sorted; none ends otherwise than ".png", none is hidden.
std::vector<std::string> AlbumFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const TSearchEntry& entry : FindEntries(folder + "/*"))
    if (entry.Name != "." && entry.Name != "..") names.push_back(entry.Name);
  std::sort(names.begin(), names.end());
  return names;
}

bool SamePicture(const TBitmap& a, const TBitmap& b) { return PictureKey(a) == PictureKey(b); }

TEST(AlbumNames, DateAndTimeThenANumberWithinTheSecond) {
  std::tm when{};
  when.tm_year = 2026 - 1900;
  when.tm_mon = 11;
  when.tm_mday = 18;
  when.tm_hour = 10;
  when.tm_min = 31;
  when.tm_sec = 5;
  const std::pair<int, const char*> cases[] = {
      {1, "2026-12-18 10.31.05.png"}, {2, "2026-12-18 10.31.05 2.png"}, {12, "2026-12-18 10.31.05 12.png"}};
  for (const auto& [number, name] : cases) EXPECT_EQ(AlbumPictureName(when, number), name);
  when.tm_hour = 0;
  when.tm_mon = 0;
  when.tm_mday = 2;
  EXPECT_EQ(AlbumPictureStem(when, 1), "2026-01-02 00.31.05");
}

TEST(PictureKeys, FollowTheColoursAndTheSizeNotTheAlpha) {
  const std::unique_ptr<TBitmap> aOwned = Drawing(clRed);
  const TBitmap& a = *aOwned;
  TBitmap sameColoursOtherAlpha;
  sameColoursOtherAlpha.Assign(a);
  sameColoursOtherAlpha.ScanLine(30)[30] &= 0x00FFFFFFu;
  EXPECT_EQ(PictureKey(a), PictureKey(sameColoursOtherAlpha));

  TBitmap onePixelOff;
  onePixelOff.Assign(a);
  onePixelOff.ScanLine(47)[63] ^= 0x000001u;  // the very last pixel
  EXPECT_NE(PictureKey(a), PictureKey(onePixelOff));
  EXPECT_NE(PictureKey(*Drawing(clRed, 10, 64, 48)), PictureKey(*Drawing(clRed, 10, 48, 64)));  // turned
  EXPECT_NE(PictureKey(*Drawing(clRed, 10)), PictureKey(*Drawing(clRed, 11)));
  EXPECT_NE(PictureKey(TBitmap(3, 1)), PictureKey(TBitmap(1, 3)));  // blank, odd pixel counts

  EXPECT_FALSE(IsBlankPicture(a));
  TBitmap white(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) white.ScanLine(y)[x] = 0x00FFFFFFu;  // alpha plays no part
  EXPECT_TRUE(IsBlankPicture(white));
  EXPECT_TRUE(IsBlankPicture(TBitmap()));
}

TEST(Album, KeepsEachPictureOnceAndNeverABlankSheet) {
  TTempFolder temp;
  const std::string folder = temp / "Pictures/Tiko Daub";  // made with its parents
  std::vector<std::unique_ptr<TBitmap>> drawings;
  for (const TColor colour : {clRed, clBlue, clLime}) drawings.push_back(Drawing(colour));
  TBitmap blank(64, 48);
  for (int y = 0; y < 48; ++y) std::fill_n(blank.ScanLine(y), 64, 0xFFFFFFFFu);
  {
    TAlbum album(folder);
    for (int round = 0; round < 2; ++round)
      for (const auto& drawing : drawings) album.Keep(*drawing);
    album.Keep(blank);
    EXPECT_TRUE(album.Holds(PictureKey(*drawings[1])));
    EXPECT_FALSE(album.Holds(PictureKey(blank)));
    ASSERT_TRUE(album.Finish(kWait));
    EXPECT_EQ(album.Written(), 3);
    EXPECT_EQ(album.Failed(), 0);
  }
  const std::vector<std::string> files = AlbumFiles(folder);
  ASSERT_EQ(files.size(), 3u);
  // Each file is one of the drawings, read back whole at its size; all three are there.
  std::vector<bool> found(drawings.size());
  for (const std::string& name : files) {
    EXPECT_EQ(ExtractFileExt(name), ".png");
    TPicture read;
    read.LoadFromFile(folder + "/" + name);
    for (std::size_t i = 0; i < drawings.size(); ++i)
      if (SamePicture(*read.Graphic(), *drawings[i])) found[i] = true;
  }
  EXPECT_EQ(found, std::vector<bool>(3, true));
}

TEST(Album, TakesAPictureFileAndRemovesItOnceKept) {
  TTempFolder temp;
  const std::string folder = temp / "Album";
  const std::unique_ptr<TBitmap> firstOwned = Drawing(clRed);
  const TBitmap& first = *firstOwned;
  const std::unique_ptr<TBitmap> secondOwned = Drawing(clBlue);
  const TBitmap& second = *secondOwned;
  first.SaveToFile(temp / "first.bmp");
  second.SaveToFile(temp / "second.bmp");
  second.SaveToFile(temp / "second again.bmp");
  {
    TAlbum album(folder);
    album.Keep(first);
    album.KeepFile(temp / "first.bmp");  // the album has it already: only the file goes
    album.KeepFile(temp / "second.bmp");
    album.KeepFile(temp / "second again.bmp");
    ASSERT_TRUE(album.Finish(kWait));
    EXPECT_TRUE(album.Holds(PictureKey(second)));
  }
  EXPECT_FALSE(FileExists(temp / "first.bmp"));
  EXPECT_FALSE(FileExists(temp / "second.bmp"));
  EXPECT_FALSE(FileExists(temp / "second again.bmp"));
  EXPECT_EQ(AlbumFiles(folder).size(), 2u);
}

// A full disk or a folder that cannot be written costs the album only: one line on standard
// error however many pictures fail, the file handed over stays, and the same picture is tried
// again once the album can be written.
TEST(Album, AnAlbumThatCannotBeWrittenLeavesThePicturesWhereTheyAre) {
  TTempFolder temp;
  const std::string blocker = temp.Write("blocker", "a file where the album's folder would be");
  const std::string album = blocker + "/Album";
  const std::unique_ptr<TBitmap> drawingOwned = Drawing(clRed);
  const TBitmap& drawing = *drawingOwned;
  drawing.SaveToFile(temp / "slot.bmp");
  testing::internal::CaptureStderr();
  {
    TAlbum failing(album);
    failing.Keep(drawing);
    failing.Keep(*Drawing(clBlue));
    failing.KeepFile(temp / "slot.bmp");
    ASSERT_TRUE(failing.Finish(kWait));
    EXPECT_EQ(failing.Written(), 0);
    EXPECT_EQ(failing.Failed(), 3);
    EXPECT_FALSE(failing.Holds(PictureKey(drawing)));  // free to be tried again
  }
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(album), std::string::npos) << said;
  EXPECT_TRUE(FileExists(temp / "slot.bmp"));

  // A file the album cannot read stays too.
  temp.Write("damaged.bmp", "BM not a picture");
  {
    TAlbum writable(temp / "Album");
    testing::internal::CaptureStderr();
    writable.KeepFile(temp / "damaged.bmp");
    ASSERT_TRUE(writable.Finish(kWait));
    testing::internal::GetCapturedStderr();
  }
  EXPECT_TRUE(FileExists(temp / "damaged.bmp"));
}

// What an earlier run kept is known from the keys file, never from the album folder.
TEST(Album, RemembersWhatEarlierRunsKeptInItsKeysFile) {
  TTempFolder temp;
  const std::string folder = temp / "Album";
  const std::string keys = temp / ".album-keys";
  const std::unique_ptr<TBitmap> redOwned = Drawing(clRed);
  const TBitmap& red = *redOwned;
  const std::unique_ptr<TBitmap> blueOwned = Drawing(clBlue);
  const TBitmap& blue = *blueOwned;
  {
    TAlbum album(folder, keys);
    album.Keep(red);
    ASSERT_TRUE(album.Finish(kWait));
  }
  std::filesystem::remove_all(folder);  // a parent tidied the album: nothing comes back
  {
    std::ofstream(keys, std::ios::app) << "0123";  // a line cut short by a killed run
  }
  red.SaveToFile(temp / "slot.bmp");
  {
    TAlbum album(folder, keys);
    EXPECT_TRUE(album.Holds(PictureKey(red)));
    album.Keep(red);
    album.KeepFile(temp / "slot.bmp");
    album.Keep(blue);
    ASSERT_TRUE(album.Finish(kWait));
    EXPECT_EQ(album.Written(), 1);
  }
  EXPECT_FALSE(FileExists(temp / "slot.bmp"));
  EXPECT_EQ(AlbumFiles(folder).size(), 1u);
  TAlbum again(folder, keys);
  EXPECT_TRUE(again.Holds(PictureKey(blue)));
  EXPECT_TRUE(again.Holds(PictureKey(red)));
}

TEST(FileKeys, AFileIsReadOnceAndKnownAfterARename) {
  TTempFolder temp;
  const std::unique_ptr<TBitmap> redOwned = Drawing(clRed);
  const TBitmap& red = *redOwned;
  red.SaveToFile(temp / "Image1.bmp");
  TFileKeys keys;
  EXPECT_FALSE(keys.Known(temp / "Image1.bmp"));
  EXPECT_EQ(keys.KeyOf(temp / "Image1.bmp"), PictureKey(red));
  ASSERT_TRUE(RenameFile(temp / "Image1.bmp", temp / "Image2.bmp"));
  EXPECT_EQ(keys.Known(temp / "Image2.bmp"), PictureKey(red));

  // A file written anew is another file: remembered when its writer says what it holds, read
  // otherwise.
  const std::unique_ptr<TBitmap> blueOwned = Drawing(clBlue);
  const TBitmap& blue = *blueOwned;
  blue.SaveToFile(temp / "Image2.bmp");
  EXPECT_FALSE(keys.Known(temp / "Image2.bmp"));
  EXPECT_EQ(keys.KeyOf(temp / "Image2.bmp"), PictureKey(blue));
  red.SaveToFile(temp / "Image1.bmp");
  keys.Remember(temp / "Image1.bmp", 42);
  EXPECT_EQ(keys.KeyOf(temp / "Image1.bmp"), 42u);
  EXPECT_FALSE(keys.KeyOf(temp / "missing.bmp"));
  temp.Write("damaged.bmp", "BM");
  EXPECT_FALSE(keys.KeyOf(temp / "damaged.bmp"));
}

}  // namespace
