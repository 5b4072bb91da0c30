// The background save under ThreadSanitizer: the writer thread encodes snapshots while the
// user-interface thread keeps drawing, taking new snapshots and closing.
#include <gtest/gtest.h>

#include "platform/graphics/Bitmap.h"
#include "platform/ui/Application.h"
#include "tests/workspace/main_window_support.h"
#include "workspace/AutoSave.h"

namespace {

class TAutoSaveThreadsTest : public TMainWindowTest {};

TEST_F(TAutoSaveThreadsTest, DrawingGoesOnWhileSavesAreWritten) {
  StartEnabled();
  TPaintBox* box = FormTikoDaub->PaintBox();
  for (int stroke = 0; stroke < 20; ++stroke) {
    const int y = 20 + stroke * 30;
    MouseMoveTo(box, 20, y);
    MouseDownAt(box, 20, y);
    for (int x = 20; x < 800; x += 40) {
      // Every move finds the drawing unsaved for half a minute: a save starts whenever the
      // writer is free, and the next moves draw while it writes.
      Backend().AdvanceTime(TAutoSave::kLongestUnsavedMs);
      MouseMoveTo(box, x, y);
    }
    MouseUpAt(box, 800, y);
  }
  FormTikoDaub->AutoSave()->WaitIdle();
  EXPECT_GE(FormTikoDaub->AutoSave()->SavesDone(), 1u);
  PressKey(VK_ESCAPE, ssShift);
  ASSERT_TRUE(Application->Terminated());
  TBitmap saved;
  saved.LoadFromFile(InFolder("Picture.bmp"));
  for (int stroke = 0; stroke < 20; ++stroke)
    EXPECT_EQ(saved.Canvas().Pixels(400, 20 + stroke * 30), clBlack) << stroke;
}

}  // namespace
