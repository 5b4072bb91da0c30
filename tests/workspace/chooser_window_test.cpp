// The chooser window: paging, presses on the grid, and what a choice does to the drawing.
#include <gtest/gtest.h>

#include <filesystem>

#include "pictures/Stringhl.h"
#include "platform/graphics/ImageList.h"
#include "platform/system/Random.h"
#include "platform/ui/Application.h"
#include "platform/ui/Timer.h"
#include "tests/workspace/chooser_support.h"

namespace {

// ---- paging ----

struct TPagingCase {
  const char* name;
  int shownPage;     // with two pages built
  bool next;         // the next-page button, else the previous-page button
  int expectedPage;  // shown afterwards
  int pagesAfter;    // the next-page button always builds one more
};

class ChooserPaging : public TChooserTest, public ::testing::WithParamInterface<TPagingCase> {};

TEST_P(ChooserPaging, ButtonsTurnPagesRoundAndBuildOneAhead) {
  const TPagingCase& c = GetParam();
  WriteClips(67);
  Start();
  FormTikoDaub->BuildNextClipPage();
  FormTikoDaub->FinishPageBuilds();
  ASSERT_EQ(FormClips->ImageListClip->Count(), 2);
  ShowClipPage(c.shownPage);
  FormClips->Show();
  Pump();
  ChooserClick(c.next ? 660 : 60, c.next ? 462 : 58);
  EXPECT_EQ(FormClips->ClipPage(), c.expectedPage);
  EXPECT_EQ(FormClips->BmpPage(), 0);
  // The page is drawn straight onto the grid and is on the screen before the next one is built,
  // which happens at the loop's next turn.
  EXPECT_EQ(GridShows(CellCentre(7)), PageCell(*FormClips->ImageListClip, c.expectedPage, 7));
  EXPECT_EQ(FormClips->ImageListClip->Count(), 2);
  Pump();
  EXPECT_EQ(FormClips->ImageListClip->Count(), c.pagesAfter);
  EXPECT_EQ(FormClips->ClipPage(), c.expectedPage);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserPaging,
                         ::testing::Values(TPagingCase{"NextOnTheLastGoesToTheFirst", 1, true, 0, 3},
                                           TPagingCase{"NextOnTheFirst", 0, true, 1, 3},
                                           TPagingCase{"PreviousOnTheFirstGoesToTheLast", 0, false, 1, 2},
                                           TPagingCase{"PreviousOnTheLast", 1, false, 0, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

class ChooserWindow : public TChooserTest {};

// A paging press that comes before the waiting build has run finds that page built first: the
// pages turn exactly as if each build had been done at its own press, and come out the same.
TEST_F(ChooserWindow, APagingPressBeforeTheWaitingBuildFindsItsPageBuilt) {
  WriteClips(100);
  TScopedRandomSource first([](int) { return 0; });
  Start();
  FormClips->Show();
  Pump();
  ASSERT_EQ(FormClips->ImageListClip->Count(), 1);
  FormClips->BtnNextClick(nullptr);  // page 0 again (the only one), page 1 waits to be built
  EXPECT_EQ(FormClips->ClipPage(), 0);
  EXPECT_EQ(FormClips->ImageListClip->Count(), 1);
  FormClips->BtnNextClick(nullptr);  // builds page 1 first, so goes on to it instead of round to 0
  EXPECT_EQ(FormClips->ClipPage(), 1);
  EXPECT_EQ(FormClips->ImageListClip->Count(), 2);
  FormClips->BtnPriorClick(nullptr);  // page 2, waiting, is built first
  EXPECT_EQ(FormClips->ClipPage(), 0);
  EXPECT_EQ(FormClips->ImageListClip->Count(), 3);
  Pump();
  FormTikoDaub->FinishPageBuilds();
  EXPECT_EQ(FormClips->ImageListClip->Count(), 3);  // nothing was left waiting
  // Drawn from the front of the pool, page k holds clips 33k, 33k + 1, ...
  for (int page = 0; page < 3; ++page)
    for (int cell : {0, 32}) EXPECT_EQ(PageCell(*FormClips->ImageListClip, page, cell), ClipColor(page * 33 + cell));
}

TEST_F(ChooserWindow, OpeningBuildsOnePageOfItsKindAfterAMomentAndKeepsThePageShown) {
  WriteClips(70);
  WritePicture("Bmps/One/a.bmp", clRed);
  WritePicture("Bmps/Two/a.bmp", clBlue);
  Start();
  int clipPages = -1, bmpPages = -1;
  OpenChooser(FormTikoDaub->BtnBmps(), [&] {
    Wait(60);
    clipPages = FormClips->ImageListClip->Count();
    bmpPages = FormClips->ImageListBmp->Count();
    FormClips->BtnNextClick(nullptr);
    GridClick(250, 250, mbRight);
  });
  EXPECT_EQ(clipPages, 1);
  EXPECT_EQ(bmpPages, 2);
  EXPECT_EQ(FormClips->BmpPage(), 1);
  EXPECT_EQ(FormClips->ClipPage(), 0);
  // Reopened, the background page shown last shows again.
  FormTikoDaub->FinishPageBuilds();
  TColor shown = clNone;
  OpenChooser(FormTikoDaub->BtnBmps(), [&] {
    Pump();
    shown = GridShows(CellCentre(0));
    GridClick(250, 250, mbRight);
  });
  EXPECT_EQ(shown, clBlue);
}

TEST_F(ChooserWindow, WithoutPicturesTheChooserShowsItsPatternAndPagesNothing) {
  Start();
  OpenChooser(FormTikoDaub->BtnClips(), [&] {
    FormClips->BtnNextClick(nullptr);
    FormClips->BtnPriorClick(nullptr);
    Wait(60);
    GridClick(350, 250);
  });
  EXPECT_EQ(FormClips->ClipPage(), 0);
  EXPECT_EQ(FormClips->ChosenIndex(), 16);
  // Nothing was applied: the drawing keeps the size it was made with.
  EXPECT_EQ(FormTikoDaub->DrawBitmap()->Height(), ScreenHeight - 68);
}

// ---- presses on the grid ----

struct TPressCase {
  const char* name;
  int page;              // the clip-art page shown
  TMouseButton button;   // pressed first
  int cell;              // pressed on
  int expectedIndex;     // ChosenIndex after the first press and its release
  bool closesAtOnce;     // the first press and its release close the chooser (else a right press does)
  bool drawingReplaced;  // the chosen clip became the drawing
};

class ChooserPress : public TChooserTest, public ::testing::WithParamInterface<TPressCase> {};

TEST_P(ChooserPress, PressesChooseOrClose) {
  const TPressCase& c = GetParam();
  WriteClips(34);
  TScopedRandomSource first([](int) { return 0; });
  Start();
  FormTikoDaub->BuildNextClipPage();
  FormTikoDaub->FinishPageBuilds();
  ShowClipPage(c.page);
  FormTikoDaub->DrawBitmap()->Canvas().Brush.Color = clGreen;
  FormTikoDaub->DrawBitmap()->Canvas().FillRect(FormTikoDaub->DrawBitmap()->BoundsRect());
  bool openAfterFirst = false;
  int indexAfterFirst = -2;
  OpenChooser(FormTikoDaub->BtnClips(), [&] {
    const TPoint at = CellCentre(c.cell);
    GridClick(at.X, at.Y, c.button);
    openAfterFirst = FormClips->ModalResult() == mrNone;  // closing ends the modal loop
    indexAfterFirst = FormClips->ChosenIndex();
    if (openAfterFirst) GridClick(250, 250, mbRight);
  });
  EXPECT_EQ(!openAfterFirst, c.closesAtOnce);
  EXPECT_EQ(indexAfterFirst, c.expectedIndex);
  EXPECT_FALSE(FormClips->Visible());
  const TColor centre = DrawnAt(FormTikoDaub->PaintBox()->Width() / 2, FormTikoDaub->PaintBox()->Height() / 2);
  EXPECT_EQ(centre, c.drawingReplaced ? ClipColor(c.expectedIndex) : clGreen);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserPress,
                         ::testing::Values(TPressCase{"LeftOnAPicture", 0, mbLeft, 4, 4, true, true},
                                           TPressCase{"LeftOnTheLastCell", 0, mbLeft, 32, 32, true, true},
                                           TPressCase{"LeftOnTheOnlyPictureOfPage1", 1, mbLeft, 0, 33, true, true},
                                           TPressCase{"LeftOnAnEmptyCellOfPage1", 1, mbLeft, 1, 34, true, false},
                                           TPressCase{"RightClosesWithoutAChoice", 0, mbRight, 4, -1, true, false},
                                           TPressCase{"MiddleRecordsTheIndexOnly", 0, mbMiddle, 9, 9, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the paging buttons' cells ----

struct TPagingCellCase {
  const char* name;
  int x, y;  // paint-box point in a paging button's cell, outside the button's panel
};

class ChooserPagingCell : public TChooserTest, public ::testing::WithParamInterface<TPagingCellCase> {};

// The panels are 96 high in 100-high cells: the strip left uncovered belongs to no picture.
TEST_P(ChooserPagingCell, APressThereNeitherChoosesNorCloses) {
  const TPagingCellCase& c = GetParam();
  WriteClips(34);
  TScopedRandomSource first([](int) { return 0; });
  Start();
  FormTikoDaub->BuildNextClipPage();
  FormTikoDaub->FinishPageBuilds();
  ShowClipPage(1);
  ForgetChoice();
  FormTikoDaub->DrawBitmap()->Canvas().Brush.Color = clGreen;
  FormTikoDaub->DrawBitmap()->Canvas().FillRect(FormTikoDaub->DrawBitmap()->BoundsRect());
  bool stayedOpen = false;
  int index = -2;
  OpenChooser(FormTikoDaub->BtnClips(), [&] {
    for (TMouseButton button : {mbLeft, mbMiddle}) GridClick(c.x, c.y, button);
    stayedOpen = FormClips->ModalResult() == mrNone;
    index = FormClips->ChosenIndex();
    GridClick(250, 250, mbRight);
  });
  EXPECT_TRUE(stayedOpen);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(FormClips->ClipPage(), 1);
  EXPECT_EQ(DrawnAt(FormTikoDaub->PaintBox()->Width() / 2, FormTikoDaub->PaintBox()->Height() / 2), clGreen);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooserPagingCell,
                         ::testing::Values(TPagingCellCase{"BelowThePreviousPageButton", 50, 98},
                                           TPagingCellCase{"BelowThePreviousPageButtonAtTheCellsEdge", 99, 99},
                                           TPagingCellCase{"AboveTheNextPageButton", 650, 401},
                                           TPagingCellCase{"AboveTheNextPageButtonAtTheCellsEdge", 600, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the choice made the drawing ----

class ChooserChoice : public TChooserTest {
 protected:
  // A drawing of another size, as a picture saved on another screen leaves it.
  void SmallGreenDrawing() {
    FormTikoDaub->DrawBitmap()->SetSize(300, 200);
    FormTikoDaub->DrawBitmap()->Canvas().Brush.Color = clGreen;
    FormTikoDaub->DrawBitmap()->Canvas().FillRect(FormTikoDaub->DrawBitmap()->BoundsRect());
  }
  void Choose(TSpeedButton* button, int cell) {
    OpenChooser(button, [&] { GridClick(CellCentre(cell).X, CellCentre(cell).Y); });
  }
  TBitmap& Drawing() { return *FormTikoDaub->DrawBitmap(); }
};

TEST_F(ChooserChoice, ThePictureFillsTheDrawingAreaFittedAndCentredAndUndoBringsTheOldDrawingBack) {
  WritePicture("Clips/wide.bmp", clRed, 200, 100);
  Start();
  SmallGreenDrawing();
  Choose(FormTikoDaub->BtnClips(), 0);
  // 861 x 674: the full width, 430.5 rows rounded to 430, centred.
  ASSERT_EQ(Drawing().Width(), DrawingWidth);
  ASSERT_EQ(Drawing().Height(), 674);
  struct Probe {
    int x, y;
    TColor color;
  };
  const Probe probes[] = {
      {0, 121, clWhite}, {0, 122, clRed}, {860, 551, clRed}, {430, 552, clWhite}, {430, 337, clRed}};
  for (const Probe& p : probes) EXPECT_EQ(DrawnAt(p.x, p.y), p.color) << p.x << "," << p.y;
  Click(FormTikoDaub->BtnUndo());
  EXPECT_EQ(Drawing().Width(), 300);
  EXPECT_EQ(DrawnAt(150, 100), clGreen);
  Click(FormTikoDaub->BtnUndo());
  EXPECT_EQ(Drawing().Width(), DrawingWidth);
  EXPECT_EQ(DrawnAt(430, 337), clRed);
}

// Closed any way but a press on a picture (a window manager's close, Alt+F4), the chooser leaves
// the drawing as it was: before any choice (the index starts at 0) and after one (it keeps its
// value from one opening to the next).
TEST_F(ChooserChoice, ClosingItAnyOtherWayLeavesTheDrawingBeforeAndAfterAChoice) {
  WritePicture("Clips/red.bmp", clRed);
  Start();
  SmallGreenDrawing();
  OpenChooser(FormTikoDaub->BtnClips(), [&] { Backend().CloseRequest(ChooserWindow()), Pump(); });
  EXPECT_FALSE(FormClips->Visible());
  EXPECT_EQ(Drawing().Width(), 300);
  EXPECT_EQ(DrawnAt(150, 100), clGreen);

  Choose(FormTikoDaub->BtnClips(), 0);
  ASSERT_EQ(DrawnAt(430, 337), clRed);
  Drawing().Canvas().Brush.Color = clYellow;
  Drawing().Canvas().FillRect(Drawing().BoundsRect());
  OpenChooser(FormTikoDaub->BtnClips(), [&] { Backend().KeyDown(ChooserWindow(), VK_F4, ssAlt), Pump(); });
  EXPECT_FALSE(FormClips->Visible());
  EXPECT_EQ(DrawnAt(430, 337), clYellow);
}

TEST_F(ChooserChoice, AFileGoneSinceTheScanLeavesDrawingAndUndoAsTheyWere) {
  WritePicture("Clips/gone.bmp", clRed);
  Start();
  SmallGreenDrawing();
  FormTikoDaub->UndoBitmap()->SetSize(10, 10);
  std::filesystem::remove(InFolder("Clips/gone.bmp"));
  Choose(FormTikoDaub->BtnClips(), 0);
  EXPECT_EQ(FormClips->ChosenIndex(), 0);
  EXPECT_EQ(Drawing().Width(), 300);
  EXPECT_EQ(DrawnAt(150, 100), clGreen);
  EXPECT_EQ(FormTikoDaub->UndoBitmap()->Width(), 10);
}

TEST_F(ChooserChoice, AnEmptyBackgroundCellGivesABlankSheetOneUndoAway) {
  WritePicture("Bmps/Page/a.bmp", clRed, 64, 48);
  Start();
  SmallGreenDrawing();
  Choose(FormTikoDaub->BtnBmps(), 32);
  EXPECT_EQ(FormClips->ChosenIndex(), 32);
  EXPECT_EQ(Drawing().Width(), DrawingWidth);
  EXPECT_EQ(DrawnAt(430, 337), clWhite);
  Click(FormTikoDaub->BtnUndo());
  EXPECT_EQ(DrawnAt(150, 100), clGreen);
  // A background fills the area just like a clip: 4:3 in 861 x 674 is 861 x 646 from row 14.
  Choose(FormTikoDaub->BtnBmps(), 0);
  EXPECT_EQ(DrawnAt(0, 13), clWhite);
  EXPECT_EQ(DrawnAt(0, 14), clRed);
  EXPECT_EQ(DrawnAt(860, 659), clRed);
  EXPECT_EQ(DrawnAt(860, 660), clWhite);
}

}  // namespace
