// Invalidating is not painting: the loop repaints what was invalidated, parents first, each
// control clipped to the area, and presents only what changed; drawing on a paint box outside a
// paint event reaches the window at the end of the event.
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Panel.h"
#include "tests/support/HeadlessUi.h"
#include "tests/support/TempFolder.h"

namespace {

class PaintTest : public HeadlessUiTest {
 protected:
  void SetUp() override {
    HeadlessUiTest::SetUp();
    Form = new TForm(Application);
    Form->SetBounds(0, 0, 200, 150);
    Form->SetColor(clWhite);
    Box = new TPaintBox(Form);
    Box->SetParent(Form);
    Box->SetBounds(50, 40, 100, 80);
    Box->OnPaint = [this](TObject*) {
      TCanvas& c = Box->Canvas();
      Clips.push_back(c.ClipRect());
      c.Brush.Color = clYellow;
      c.FillRect({0, 0, Box->Width(), Box->Height()});
    };
    Form->Show();
    Pump();
    Clips.clear();
    Presented().clear();
  }
  std::vector<TRect>& Presented() {
    return const_cast<THeadlessBackend::TWindow*>(Headless->Window(Form->WindowId()))->Presented;
  }
  TForm* Form = nullptr;
  TPaintBox* Box = nullptr;
  std::vector<TRect> Clips;
};

TEST_F(PaintTest, ShownFormPaintsEverythingOnce) {
  auto* form = new TForm(Application);
  form->SetBounds(0, 0, 60, 40);
  form->SetColor(clRed);
  form->Show();
  Pump();
  EXPECT_EQ(Headless->SurfaceColor(form->WindowId(), 0, 0), clRed);
  EXPECT_EQ(Headless->SurfaceColor(form->WindowId(), 59, 39), clRed);
  EXPECT_EQ(Headless->Window(form->WindowId())->Presented, std::vector<TRect>{Rect(0, 0, 60, 40)});
}

TEST_F(PaintTest, InvalidatedAreaIsThePaintClipAndAllThatIsPresented) {
  Box->InvalidateRect({10, 10, 20, 30});
  Box->InvalidateRect({12, 12, 18, 20});  // covered: not recorded again
  EXPECT_TRUE(Clips.empty());             // nothing happens before the loop's turn
  Pump();
  EXPECT_EQ(Clips, std::vector<TRect>{Rect(10, 10, 20, 30)});
  EXPECT_EQ(Presented(), std::vector<TRect>{Rect(60, 50, 70, 70)});
  EXPECT_EQ(Headless->SurfaceColor(Form->WindowId(), 60, 50), clYellow);
}

TEST_F(PaintTest, InvalidatingTheParentRepaintsOnlyChildrenThatMeetTheArea) {
  Form->InvalidateRect({0, 0, 40, 40});        // beside the box
  Form->InvalidateRect({140, 110, 160, 130});  // over its bottom-right corner
  Pump();
  EXPECT_EQ(Clips, std::vector<TRect>{Rect(90, 70, 100, 80)});
  EXPECT_EQ(Presented(), (std::vector<TRect>{Rect(0, 0, 40, 40), Rect(140, 110, 160, 130)}));
}

TEST_F(PaintTest, RepaintPaintsAtOnceAndHiddenControlsDoNot) {
  Box->Repaint();
  EXPECT_EQ(Clips, std::vector<TRect>{Rect(0, 0, 100, 80)});
  EXPECT_EQ(Presented(), std::vector<TRect>{Rect(50, 40, 150, 120)});
  Box->Hide();
  Clips.clear();
  Pump();
  EXPECT_TRUE(Clips.empty());
  EXPECT_EQ(Headless->SurfaceColor(Form->WindowId(), 60, 50), clWhite);  // the form painted over it
}

TEST_F(PaintTest, DrawingOutsidePaintIsPresentedAtTheEndOfTheEvent) {
  // A stroke in a mouse handler: straight into the backing bitmap, clipped to the box, and on
  // the window before the next event, without any repaint.
  Box->OnMouseMove = [this](TObject*, TShiftState, int x, int y) {
    TCanvas& c = Box->Canvas();
    c.Pen.Color = clBlue;
    c.Pen.Width = 5;
    c.MoveTo(x, y);
    c.LineTo(x + 200, y);  // runs off the box's right edge
  };
  Headless->MouseMove(Form->WindowId(), 60, 60);
  Pump();
  EXPECT_TRUE(Clips.empty());
  EXPECT_EQ(Headless->SurfaceColor(Form->WindowId(), 100, 60), clBlue);
  EXPECT_EQ(Headless->SurfaceColor(Form->WindowId(), 149, 60), clBlue);
  EXPECT_EQ(Headless->SurfaceColor(Form->WindowId(), 150, 60), clWhite);  // clipped at the box
  ASSERT_EQ(Presented().size(), 1u);
  EXPECT_TRUE(Rect(50, 40, 150, 120).Intersected(Presented()[0]) == Presented()[0]);
  EXPECT_LE(Presented()[0].Height(), 8);
}

TEST_F(PaintTest, PanelAndLabelPaintTheirFaces) {
  auto* panel = new TPanel(Form);
  panel->SetParent(Form);
  panel->SetBounds(0, 0, 40, 30);
  panel->SetColor(clMaroon);
  panel->SetBevelOuter(bvLowered);
  auto* label = new TLabel(Form);
  label->SetParent(Form);
  label->SetCaption("Hi");
  label->SetColor(clLime);
  Pump();
  TWindowId w = Form->WindowId();
  EXPECT_EQ(Headless->SurfaceColor(w, 20, 15), clMaroon);
  EXPECT_EQ(Headless->SurfaceColor(w, 0, 15), ColorToRGB(clBtnShadow));      // lowered: dark top-left
  EXPECT_EQ(Headless->SurfaceColor(w, 39, 15), ColorToRGB(clBtnHighlight));  // light bottom-right
  // AutoSize measured the caption; the label lies on top of the panel (created later).
  EXPECT_GT(label->Width(), 5);
  EXPECT_GT(label->Height(), 5);
  EXPECT_EQ(Headless->SurfaceColor(w, label->Width() - 1, 1), clLime);
}

TEST_F(PaintTest, ImageSizesToItsPictureAndLeavesTheTransparentColourOut) {
  TTempFolder folder;
  TBitmap picture(6, 4);
  picture.Canvas().Brush.Color = clGreen;  // the bottom-left colour: transparent
  picture.Canvas().FillRect({0, 0, 6, 4});
  picture.Canvas().SetPixels(2, 1, clNavy);
  picture.SaveToFile(folder / "p.bmp");
  auto* image = new TImage(Form);
  image->SetParent(Form);
  image->SetBounds(5, 5, 50, 50);
  image->SetAutoSize(true);
  image->SetTransparent(true);
  image->Picture().LoadFromFile(folder / "p.bmp");
  image->PictureChanged();
  EXPECT_EQ(image->BoundsRect(), Bounds(5, 5, 6, 4));
  Pump();
  TWindowId w = Form->WindowId();
  EXPECT_EQ(Headless->SurfaceColor(w, 7, 6), clNavy);
  EXPECT_EQ(Headless->SurfaceColor(w, 5, 5), clWhite);  // the form shows through
  image->SetTransparent(false);
  image->SetAutoSize(false);
  image->SetBounds(5, 5, 16, 14);
  image->SetCenter(true);
  EXPECT_EQ(image->DestRect(), Bounds(5, 5, 6, 4));
  Pump();
  EXPECT_EQ(Headless->SurfaceColor(w, 10, 10), clGreen);
}

}  // namespace
