/*
 * Runs the main window and its chooser on a test backend: pictures are written to disk, Start
 * creates the forms and builds the first pages from them, then tests send mouse input and read
 * pixels back. Grid points are shifted to the form and then to its host window before they reach
 * the backend. The chooser helpers work through FormClips, so Start must come first.
 */
#include "tests/workspace/chooser_support.h"

#include <cstdio>
#include <filesystem>

#include "pictures/Stringhl.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Application.h"

void TChooserTest::TearDown() {
  TMainWindowTest::TearDown();
  FormClips = nullptr;
}

void TChooserTest::WritePicture(const std::string& name, TColor color, int width, int height) const {
  TBitmap picture(width, height);
  picture.Canvas().Brush.Color = color;
  picture.Canvas().FillRect(picture.BoundsRect());
  std::filesystem::create_directories(std::filesystem::path(InFolder(name)).parent_path());
  picture.SaveToFile(InFolder(name));
}

// Each channel wraps on its own, so a colour repeats only after 3600 clips, and none is white, the
// colour of an empty cell. Clip 40 gives RGB(130, 180, 120).
TColor TChooserTest::ClipColor(int i) { return RGB(10 + i * 3 % 240, 200 - i * 5 % 180, 40 + i * 7 % 200); }

void TChooserTest::WriteClips(int count) const {
  for (int i = 0; i < count; ++i) {
    char name[32];
    // %02d is a minimum width: clip 100 becomes clip100.bmp, which sorts as text before
    // clip11.bmp.
    std::snprintf(name, sizeof name, "Clips/clip%02d.bmp", i);
    WritePicture(name, ClipColor(i));
  }
}

void TChooserTest::MakeFolder(const std::string& name) const { std::filesystem::create_directories(InFolder(name)); }

void TChooserTest::Start() {
  CreateMainWindow();
  Application->CreateForm(FormClips);
  // Must precede ShowMainWindow, whose show handler already builds the first pages.
  FormClips->SetPages(FormTikoDaub);
  ShowMainWindow();
  FormTikoDaub->SetEnabled(true);
  Pump();
  FormTikoDaub->FinishPageBuilds();
}

void TChooserTest::OpenChooser(TSpeedButton* button, const std::function<void()>& whileOpen) {
  // The script runs inside the chooser's modal loop, once the chooser is up.
  FormClips->OnShow = [whileOpen](TObject*) { Application->Post(whileOpen); };
  Click(button);
  // Click returns once the chooser has closed; a handler left set would run the script again at
  // the next show.
  FormClips->OnShow = nullptr;
}

// The chooser is drawn inside the main window: its points are the main window's.
TWindowId TChooserTest::ChooserWindow() { return FormClips->Host()->WindowId(); }

TPoint TChooserTest::InChooserWindow(TPoint p) {
  const TPoint o = FormClips->HostOffset();
  return {o.X + p.X, o.Y + p.Y};
}

TPoint TChooserTest::OnGrid(int x, int y) {
  const TPoint at = FormClips->PaintBox->FormOrigin();
  return InChooserWindow({at.X + x, at.Y + y});
}

void TChooserTest::GridPress(int x, int y, TMouseButton button) {
  const TPoint p = OnGrid(x, y);
  Backend().MouseMove(ChooserWindow(), p.X, p.Y);
  Backend().MouseDown(ChooserWindow(), p.X, p.Y, button);
  Pump();
}

void TChooserTest::GridRelease(int x, int y, TMouseButton button) {
  const TPoint p = OnGrid(x, y);
  Backend().MouseUp(ChooserWindow(), p.X, p.Y, button);
  Pump();
}

void TChooserTest::GridClick(int x, int y, TMouseButton button) {
  GridPress(x, y, button);
  GridRelease(x, y, button);
}

TPoint TChooserTest::CellCentre(int cell) {
  // The previous-page button takes grid cell 0, so pictures start at 1. Cell 16 is grid cell 17:
  // column 3, row 2 of seven columns, centre (348, 248).
  const int gridCell = cell + 1;
  return {gridCell % ChooserColumns * ChooserCell + ChooserPicture / 2,
          gridCell / ChooserColumns * ChooserCell + ChooserPicture / 2};
}

TColor TChooserTest::PageCell(TImageList& pages, int page, int cell) {
  TBitmap image;
  pages.GetBitmap(page, image);
  // A page image is laid out like the grid, so the same centre fits both.
  const TPoint centre = CellCentre(cell);
  return image.Canvas().Pixels(centre.X, centre.Y);
}

std::vector<std::string> TChooserTest::Lines(TStringHolder* holder) const {
  return {holder->Strings().begin(), holder->Strings().end()};
}

std::string TChooserTest::NameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

void TChooserTest::ChooserClick(int x, int y) {
  const TPoint p = InChooserWindow({x, y});
  Backend().MouseMove(ChooserWindow(), p.X, p.Y);
  Backend().MouseDown(ChooserWindow(), p.X, p.Y, mbLeft);
  Backend().MouseUp(ChooserWindow(), p.X, p.Y, mbLeft);
  // A single Pump, so a test can look before the next page is built in a later one.
  Pump();
}

void TChooserTest::Wait(unsigned ms) {
  Backend().AdvanceTime(ms);
  Pump();
}

TColor TChooserTest::GridShows(TPoint at) {
  const TPoint p = OnGrid(at.X, at.Y);
  return Backend().SurfaceColor(ChooserWindow(), p.X, p.Y);
}
