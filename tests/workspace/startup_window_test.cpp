// The main window as it starts: its layout on a 1024 x 768 screen, the drawing buffers, the
// defaults after showing, and the controls of its design with their settings.
#include <gtest/gtest.h>

#include "controls/decor/Label3D.h"
#include "controls/decor/PatternPanel.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"
#include "tests/workspace/main_window_support.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

using TStartupWindowTest = TMainWindowTest;

TEST_F(TStartupWindowTest, BuffersTakeTheScreenLessTheSidePanelsAndTheDrawingAreaTheRest) {
  CreateMainWindow();
  // Sized at creation, before the window is shown.
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Width(), DrawingWidth);
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), DrawingHeight);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Width(), DrawingWidth);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Height(), DrawingHeight);
  EXPECT_EQ(FormTikoDaub->ThumbBitmap()->Width(), 68);
  EXPECT_EQ(FormTikoDaub->ThumbBitmap()->Height(), 54);

  ShowMainWindow();
  EXPECT_EQ(FormTikoDaub->Width(), 1024);
  EXPECT_EQ(FormTikoDaub->Height(), 768);
  EXPECT_EQ(FormTikoDaub->PaintBox()->BoundsRect(), Bounds(LeftPanel, AreaTop, DrawingWidth, AreaHeight));
  EXPECT_EQ(FormTikoDaub->PanelRight()->BoundsRect(), Bounds(919, 84, 105, 674));
  EXPECT_EQ(FormTikoDaub->PanelBottom()->BoundsRect(), Bounds(0, 758, 1024, 10));
  EXPECT_EQ(FormTikoDaub->PanelCap()->BoundsRect(), Bounds(0, 0, 1024, 26));
  // Anchored to the right edge: the undo button and the quit hint keep their distance to it.
  EXPECT_EQ(FormTikoDaub->BtnUndo()->Left(), 636 + 1024 - 792);
  EXPECT_EQ(FormTikoDaub->Label3D2()->Left(), 692 + 1024 - 792);
  // Anchored to the bottom: the toggles keep their distance to the bottom of the left column.
  EXPECT_EQ(FormTikoDaub->BtnBezier()->Top(), 451 + 674 - 504);
}

TEST_F(TStartupWindowTest, ShowingSetsTheDrawingDefaults) {
  CreateMainWindow();
  ShowMainWindow();
  TFormTikoDaub& f = *FormTikoDaub;
  EXPECT_EQ(CurrentColorOf(f), clBlack);
  EXPECT_EQ(PaletteCellOf(f), (TPoint{0, 0}));
  EXPECT_EQ(PenWidthOf(f), 6);
  EXPECT_EQ(ToolCursorOf(f, "BtnPen"), ToolCursorNumber("PEN2"));
  EXPECT_EQ(ToolCursorOf(f, "BtnSpruz"), ToolCursorNumber("PEN2"));
  EXPECT_EQ(f.PaintBox()->Cursor(), ToolCursorNumber("PEN2"));
  EXPECT_EQ(GestureOf(f).LastPoint, (TPoint{-1, -1}));
  EXPECT_EQ(CurrentSlotOf(f), 1);
  // The pen is the tool, the thinnest width is down and the toggles are up.
  EXPECT_TRUE(f.ToolButton("BtnPen")->Down());
  EXPECT_TRUE(f.BtnWidth2()->Down());
  EXPECT_FALSE(f.BtnRainbow()->Down());
  EXPECT_FALSE(f.BtnMultiPen()->Down());
  EXPECT_FALSE(f.BtnBezier()->Down());
  // A first start: the drawing is the fresh white bitmap, and the screen shows it.
  EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(0, 0), clWhite);
  EXPECT_EQ(f.DrawBitmap()->Canvas().Pixels(860, 699), clWhite);
  EXPECT_EQ(ShownAt(f.PaintBox(), 0, 0), clWhite);
  EXPECT_EQ(ShownAt(f.PaintBox(), 860, 673), clWhite);
}

TEST_F(TStartupWindowTest, TheWindowIsBorderlessMaximisedLockedAndNamed) {
  CreateMainWindow();
  TFormTikoDaub& f = *FormTikoDaub;
  EXPECT_EQ(f.BorderStyle, bsNone);
  EXPECT_EQ(f.WindowState, wsMaximized);
  EXPECT_FALSE(f.Enabled());
  EXPECT_EQ(f.Caption(), "Tiko Daub");
  EXPECT_EQ(f.Color(), clBtnFace);
  EXPECT_EQ(f.Font().Name, "Bauhaus Md BT");
  EXPECT_EQ(f.Font().Height, -16);
  EXPECT_EQ(f.Font().Color, clNavy);
  ShowMainWindow();
  const THeadlessBackend::TWindow* window = Backend().Window(MainWindowId());
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->Params.Borderless);
  EXPECT_TRUE(window->Params.FullScreen);
}

// The design's buttons: groups, tags and pictures.
TEST_F(TStartupWindowTest, ButtonsCarryTheirGroupsTagsAndPictures) {
  CreateMainWindow();
  TFormTikoDaub& f = *FormTikoDaub;
  struct TCase {
    TSpeedButton* Button;
    int GroupIndex;
    int Tag;
    bool AllowAllUp;
  };
  const TCase cases[] = {
      {f.BtnClear(), 0, 0, false},
      {f.BtnClips(), 0, 0, false},
      {f.BtnBmps(), 0, 0, false},
      {f.ToolButton("BtnGum"), 1, 0, false},
      {f.ToolButton("BtnPen"), 1, 0, false},
      {f.ToolButton("BtnSpruz"), 1, 0, false},
      {f.ToolButton("BtnFill"), 1, 0, false},
      {f.ToolButton("BtnLine"), 1, 0, false},
      {f.ToolButton("BtnRect"), 1, 0, false},
      {f.ToolButton("BtnRectFill"), 1, 0, false},
      {f.ToolButton("BtnCirc"), 1, 0, false},
      {f.ToolButton("BtnCircFill"), 1, 0, false},
      {f.BtnUndo(), 0, 0, false},
      {f.BtnWidth2(), 2, 2, false},
      {f.BtnWidth5(), 2, 5, false},
      {f.BtnWidth10(), 2, 10, false},
      {f.BtnWidth15(), 2, 15, false},
      {f.BtnWidth20(), 2, 20, false},
      {f.BtnWidth25(), 2, 25, false},
      {f.BtnWidth40(), 2, 40, false},
      {f.BtnWidth60(), 2, 60, false},
      {f.BtnRainbow(), 5, 0, true},
      {f.BtnMultiPen(), 6, 0, true},
      {f.BtnBezier(), 9, 0, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Button->Name);
    EXPECT_EQ(c.Button->GroupIndex, c.GroupIndex);
    EXPECT_EQ(c.Button->Tag, c.Tag);
    EXPECT_EQ(c.Button->AllowAllUp, c.AllowAllUp);
    EXPECT_TRUE(c.Button->Flat());
    EXPECT_FALSE(c.Button->Glyph().Empty());
    // Every picture fits its button.
    EXPECT_LE(c.Button->Glyph().Width(), c.Button->Width());
    EXPECT_LE(c.Button->Glyph().Height(), c.Button->Height());
  }
}

// The tool bar, made from the commands and the tool table: each button at its design place,
// under its design name.
TEST_F(TStartupWindowTest, ToolBarButtonsSitAtTheirDesignPlaces) {
  CreateMainWindow();
  TFormTikoDaub& f = *FormTikoDaub;
  struct TCase {
    TSpeedButton* Button;
    const char* Name;
    int Left;
  };
  const TCase cases[] = {
      {f.BtnClear(), "BtnClear", 4},
      {f.BtnClips(), "BtnClips", 56},
      {f.BtnBmps(), "BtnBmps", 108},
      {f.ToolButton("BtnGum"), "BtnGum", 160},
      {f.ToolButton("BtnPen"), "BtnPen", 212},
      {f.ToolButton("BtnSpruz"), "BtnSpruz", 264},
      {f.ToolButton("BtnFill"), "BtnFill", 316},
      {f.ToolButton("BtnLine"), "BtnLine", 368},
      {f.ToolButton("BtnRect"), "BtnRect", 420},
      {f.ToolButton("BtnRectFill"), "BtnRectFill", 472},
      {f.ToolButton("BtnCirc"), "BtnCirc", 524},
      {f.ToolButton("BtnCircFill"), "BtnCircFill", 576},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(c.Button->Name, c.Name);
    EXPECT_EQ(c.Button->Parent(), f.PanelTop());
    EXPECT_EQ(c.Button->BoundsRect(), Bounds(c.Left, 4, 50, 50));
  }
  // The pen is the tool at start.
  EXPECT_TRUE(f.ToolButton("BtnPen")->Down());
}

TEST_F(TStartupWindowTest, PictureMenuImagesAreTheHeadTwoCommandsAndFiveBlankSlots) {
  CreateMainWindow();
  TImageList& list = *FormTikoDaub->ImageListPict();
  EXPECT_EQ(list.Width(), 68);
  EXPECT_EQ(list.Height(), 54);
  EXPECT_EQ(list.AllocBy, 8);
  ASSERT_EQ(list.Count(), 8);
  TBitmap image;
  for (int i = 0; i < 3; ++i) {
    list.GetBitmap(i, image);
    EXPECT_NE(image.Canvas().Pixels(34, 27), clWhite) << "image " << i << " shows a picture in its middle";
  }
  for (int i = 3; i < 8; ++i) {
    list.GetBitmap(i, image);
    for (int y = 0; y < 54; y += 9)
      for (int x = 0; x < 68; x += 9) ASSERT_EQ(image.Canvas().Pixels(x, y), clWhite) << "image " << i;
  }
}

TEST_F(TStartupWindowTest, ToolCursorsAreRegisteredFromTenToThirty) {
  CreateMainWindow();
  for (int number = 10; number <= 30; ++number) {
    const TCursorImage* image = Backend().CursorImage(Screen->Cursors(number));
    ASSERT_NE(image, nullptr) << "cursor " << number;
  }
  // Hot spots as the art gives them: the pen cross-hair at its centre, the bucket at its spout.
  EXPECT_EQ(Backend().CursorImage(Screen->Cursors(ToolCursorNumber("PEN2")))->HotX, 7);
  EXPECT_EQ(Backend().CursorImage(Screen->Cursors(ToolCursorNumber("FILLER")))->HotY, 22);
  EXPECT_EQ(Backend().CursorImage(Screen->Cursors(ToolCursorNumber("LINE")))->HotY, 27);
}

}  // namespace
