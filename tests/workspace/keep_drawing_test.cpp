// Never losing a drawing: the working picture is saved in the background a little after each
// gesture and during long ones, the close still writes the latest drawing, and a picture that
// could not be loaded is moved aside rather than overwritten.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "pictures/PictureStore.h"
#include "platform/graphics/Bitmap.h"
#include "platform/system/Files.h"
#include "platform/ui/Application.h"
#include "tests/support/FullDisk.h"
#include "tests/workspace/main_window_support.h"
#include "workspace/AutoSave.h"

namespace {

class TKeepDrawingTest : public TMainWindowTest {
 protected:
  // Moves the virtual clock in steps, handling what falls due, then lets a save in flight end.
  void Elapse(unsigned ms, unsigned step = 10) {
    for (unsigned done = 0; done < ms; done += step) {
      Backend().AdvanceTime(step);
      Pump();
    }
    FormTikoDaub->AutoSave()->WaitIdle();
  }
  void Stroke(int x1, int y, int x2, TMouseButton button = mbLeft) {
    TPaintBox* box = FormTikoDaub->PaintBox();
    MouseMoveTo(box, x1, y);
    MouseDownAt(box, x1, y, button);
    MouseMoveTo(box, x2, y);
    MouseUpAt(box, x2, y, button);
  }
  // The colour of the saved working picture at (x, y); clNone when it cannot be read.
  TColor SavedAt(int x, int y) const {
    TBitmap saved;
    try {
      saved.LoadFromFile(InFolder("Picture.bmp"));
    } catch (const std::exception&) {
      return clNone;
    }
    return saved.Canvas().Pixels(x, y);
  }
  unsigned Saves() const { return FormTikoDaub->AutoSave()->SavesDone(); }
  unsigned FailedSaves() const { return FormTikoDaub->AutoSave()->SavesFailed(); }
};

TEST_F(TKeepDrawingTest, AGestureIsSavedAFewSecondsAfterItEnds) {
  StartEnabled();
  Stroke(100, 100, 200);
  Elapse(TAutoSave::kQuietMs - 100);
  EXPECT_FALSE(FileExists(InFolder("Picture.bmp")));
  Elapse(200);
  EXPECT_EQ(Saves(), 1u);
  EXPECT_EQ(SavedAt(150, 100), clBlack);

  // A right-button stroke paints white over it; nothing more happens without gestures.
  Stroke(120, 100, 180, mbRight);
  Elapse(TAutoSave::kQuietMs + 100);
  EXPECT_EQ(SavedAt(150, 100), clWhite);
  EXPECT_EQ(SavedAt(110, 100), clBlack);
  Elapse(10 * TAutoSave::kQuietMs);
  EXPECT_EQ(Saves(), 2u);
}

TEST_F(TKeepDrawingTest, UndoAndClearAreSavedLikeGestures) {
  StartEnabled();
  Stroke(100, 100, 200);
  Elapse(TAutoSave::kQuietMs + 100);
  ASSERT_EQ(SavedAt(150, 100), clBlack);
  for (TSpeedButton* button : {FormTikoDaub->BtnUndo(), FormTikoDaub->BtnUndo(), FormTikoDaub->BtnClear()}) {
    const TColor shown = DrawnAt(150, 100);
    Click(button);
    Elapse(TAutoSave::kQuietMs + 100);
    EXPECT_NE(DrawnAt(150, 100), shown);
    EXPECT_EQ(SavedAt(150, 100), DrawnAt(150, 100));
  }
}

// A save that fails (the disk is full) leaves the drawing unsaved and is tried again a few
// seconds later, again and again, without another gesture: once there is room the drawing
// reaches the disk, and then the tries stop.
TEST_F(TKeepDrawingTest, AFailedSaveIsTriedAgainUntilThereIsRoom) {
  StartEnabled();
  {
    TFullDisk full;
    Stroke(100, 100, 200);
    Elapse(TAutoSave::kQuietMs + 100);
    EXPECT_EQ(FailedSaves(), 1u);
    EXPECT_TRUE(FormTikoDaub->AutoSave()->Pending());
    Elapse(TAutoSave::kRetryFailedMs + TAutoSave::kRetryMs + 100);
    EXPECT_EQ(FailedSaves(), 2u);
    EXPECT_FALSE(FileExists(InFolder("Picture.bmp")));
  }
  Elapse(TAutoSave::kRetryFailedMs + TAutoSave::kRetryMs + 100);
  EXPECT_EQ(SavedAt(150, 100), clBlack);
  const unsigned saves = Saves();
  Elapse(3 * TAutoSave::kRetryFailedMs);
  EXPECT_FALSE(FormTikoDaub->AutoSave()->Pending());
  EXPECT_EQ(Saves(), saves);
  EXPECT_EQ(FailedSaves(), 2u);
}

// Gestures that follow each other quickly move the save on, but drawing never stays unsaved
// for much longer than half a minute, even inside one long gesture.
TEST_F(TKeepDrawingTest, LongDrawingIsSavedAtLeastEveryHalfMinute) {
  StartEnabled();
  TPaintBox* box = FormTikoDaub->PaintBox();
  for (int i = 0; i < 40; ++i) {  // a stroke a second
    Stroke(10, 10 + i * 5, 300);
    Elapse(1000, 50);
  }
  EXPECT_GE(Saves(), 1u);
  EXPECT_EQ(SavedAt(150, 10), clBlack);

  const unsigned before = Saves();
  MouseMoveTo(box, 400, 300);
  MouseDownAt(box, 400, 300);
  for (int x = 401; x < 440; ++x) {  // one gesture, a move a second
    MouseMoveTo(box, x, 300);
    Elapse(1000, 100);
  }
  EXPECT_GE(Saves(), before + 1);  // saved while the button is still down
  EXPECT_EQ(SavedAt(410, 300), clBlack);
  MouseUpAt(box, 440, 300);
}

// The close writes the latest drawing even when a background save is in flight, and no
// background save comes after it.
TEST_F(TKeepDrawingTest, TheCloseWinsOverABackgroundSave) {
  StartEnabled();
  Stroke(100, 100, 200);
  Elapse(TAutoSave::kQuietMs - 10, 10);
  Backend().AdvanceTime(20);
  Pump();  // the background save starts now
  Stroke(100, 300, 200);
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  EXPECT_EQ(SavedAt(150, 100), clBlack);
  EXPECT_EQ(SavedAt(150, 300), clBlack);
}

// The display going away keeps the drawing as the close does, once: the close that may follow
// writes nothing more, and before the window has shown its drawing nothing is written at all.
TEST_F(TKeepDrawingTest, ALostDisplayKeepsTheDrawingOnceAndOnlyAfterItWasLoaded) {
  {
    std::ofstream old(InFolder("Picture.bmp"), std::ios::binary);
    old << "kept as it is";
  }
  CreateMainWindow();
  Backend().LoseDisplay();  // created, not yet shown: its drawing is not loaded
  std::ifstream untouched(InFolder("Picture.bmp"), std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(untouched), {}), "kept as it is");
  ASSERT_EQ(unlink(InFolder("Picture.bmp").c_str()), 0);

  MakeImagesFolder();
  ShowMainWindow();
  FormTikoDaub->SetEnabled(true);
  Pump();
  Stroke(100, 100, 200);
  Backend().LoseDisplay();
  EXPECT_EQ(SavedAt(150, 100), clBlack);
  EXPECT_TRUE(FileExists(InFolder(SlotThumbName(1)))) << "the thumbnails are kept with it";
  Stroke(120, 100, 180, mbRight);
  Elapse(TAutoSave::kQuietMs + 100);
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  EXPECT_EQ(SavedAt(150, 100), clBlack) << "nothing is written after the drawing was kept";
  EXPECT_EQ(Saves(), 0u) << "no background save either";
}

// A working picture that cannot be read is kept beside the new one, under a name that says so,
// before anything is saved over it: by the background save or by the close. Copies set aside
// before are never replaced (the next one takes the next number); what the program writes is
// always readable by its owner.
TEST_F(TKeepDrawingTest, AnUnreadablePictureIsMovedAsideBeforeTheFirstSave) {
  struct TCase {
    const char* label;
    std::string bytes;
    mode_t mode;
    bool closeFirst;  // the close writes first, not a background save
  };
  const TCase cases[] = {
      {"text", "This is not a picture at all.\n", 0644, false},
      {"PNG", std::string("\x89PNG\r\n\x1a\n", 8) + std::string(100, '\0'), 0644, true},
      {"no read permission", "BM but unreadable anyway", 0200, false},
      {"no permission at all", "BM but unreadable anyway", 0000, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.label);
    // Only another user than the superuser is stopped by the permissions.
    if (c.mode != 0644 && ::geteuid() == 0) continue;
    Folder.Write("Picture.bmp.unreadable", "an older unreadable picture");
    std::filesystem::remove(InFolder("Picture.bmp.unreadable.2"));
    const std::string path = Folder.Write("Picture.bmp", c.bytes);
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    StartEnabled();
    Stroke(100, 100, 200);
    if (c.closeFirst) {
      PressKey(VK_ESCAPE, ssShift);
    } else {
      Elapse(TAutoSave::kQuietMs + 100);
    }
    EXPECT_EQ(SavedAt(150, 100), clBlack);
    ::chmod((path + ".unreadable.2").c_str(), 0600);
    EXPECT_EQ(Folder.Read("Picture.bmp.unreadable"), "an older unreadable picture");
    EXPECT_EQ(Folder.Read("Picture.bmp.unreadable.2"), c.bytes);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0600, 0600u);

    // Later saves of the same run (the close after a background save) leave the kept picture
    // alone.
    if (!c.closeFirst) {
      Stroke(100, 200, 200);
      PressKey(VK_ESCAPE, ssShift);
      EXPECT_EQ(Folder.Read("Picture.bmp.unreadable.2"), c.bytes);
      EXPECT_FALSE(FileExists(InFolder("Picture.bmp.unreadable.3")));
      EXPECT_EQ(SavedAt(150, 200), clBlack);
    }
    TearDown();
    SetUp();
  }
}

// However many copies were set aside before, a new unreadable picture takes the next free number
// and none of them is written over.
TEST_F(TKeepDrawingTest, UnreadableCopiesAreNumberedWithoutEnd) {
  Folder.Write("Picture.bmp.unreadable", "copy 1");
  for (int copy = 2; copy <= 1000; ++copy)
    Folder.Write("Picture.bmp.unreadable." + std::to_string(copy), "copy " + std::to_string(copy));
  Folder.Write("Picture.bmp", "the newest unreadable picture");
  StartEnabled();
  Stroke(100, 100, 200);
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  EXPECT_EQ(SavedAt(150, 100), clBlack);
  EXPECT_EQ(Folder.Read("Picture.bmp.unreadable.1001"), "the newest unreadable picture");
  EXPECT_EQ(Folder.Read("Picture.bmp.unreadable"), "copy 1");
  for (int copy = 2; copy <= 1000; ++copy)
    ASSERT_EQ(Folder.Read("Picture.bmp.unreadable." + std::to_string(copy)), "copy " + std::to_string(copy));
}

// A readable picture is never moved aside, and nothing is saved before the child draws.
TEST_F(TKeepDrawingTest, AReadablePictureStaysWhereItIs) {
  TBitmap old(50, 40);
  old.SaveToFile(InFolder("Picture.bmp"));
  const std::string before = Folder.Read("Picture.bmp");
  StartEnabled();
  Elapse(3 * TAutoSave::kQuietMs);
  EXPECT_EQ(Saves(), 0u);
  EXPECT_EQ(Folder.Read("Picture.bmp"), before);
  Stroke(10, 10, 40);
  PressKey(VK_ESCAPE, ssShift);
  EXPECT_FALSE(FileExists(InFolder("Picture.bmp.unreadable")));
  EXPECT_EQ(SavedAt(20, 10), clBlack);
}

}  // namespace
