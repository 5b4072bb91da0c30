#pragma once
// The main window with its chooser, as the program entry makes them, over a program folder whose
// "Clips" and "Bmps" a test fills with small pictures of one colour each, so that a cell of a
// page tells which file it shows.
#include <functional>
#include <string>
#include <vector>

#include "pictures/FClips.h"
#include "tests/workspace/main_window_support.h"

class TChooserTest : public TMainWindowTest {
 protected:
  void TearDown() override;

  // A width x height BMP of one colour at a path inside the program folder ("Clips/a.bmp").
  void WritePicture(const std::string& name, TColor color, int width = 20, int height = 10) const;
  // count pictures "Clips/clipNN.bmp" of the colours ClipColor(0 .. count - 1).
  void WriteClips(int count) const;
  static TColor ClipColor(int i);
  void MakeFolder(const std::string& name) const;

  // Main window and chooser created, the main window shown (its pages built) and unlocked.
  void Start();

  // Clicks the clip-art or the background button; while the chooser is open (its modal loop
  // running) runs whileOpen, which must end with the chooser closed.
  void OpenChooser(TSpeedButton* button, const std::function<void()>& whileOpen);
  // The window the open chooser is shown in (the main window's), and where a point of the
  // chooser (its own client coordinates) or of its grid (paint-box coordinates) lies there.
  static TWindowId ChooserWindow();
  static TPoint InChooserWindow(TPoint p);
  static TPoint OnGrid(int x, int y);
  // Input to the chooser's grid (paint-box coordinates), handled at once.
  void GridPress(int x, int y, TMouseButton button);
  void GridRelease(int x, int y, TMouseButton button);
  void GridClick(int x, int y, TMouseButton button = mbLeft);
  // A click at a point of the chooser window.
  void ChooserClick(int x, int y);
  // The clip-art page the chooser shows when it is next shown; no choice made so far.
  static void ShowClipPage(int page) { FormClips->FClipPage = page; }
  static void ForgetChoice() { FormClips->FChosenIndex = -1; }
  // Moves the clock on, handling what falls due.
  void Wait(unsigned ms);
  // What the chooser's grid shows at a point (paint-box coordinates).
  TColor GridShows(TPoint at);
  // The centre of a cell (0 .. 32) of the grid.
  static TPoint CellCentre(int cell);

  // The colour of a cell's picture on a built page (the middle of its 96 x 96 square).
  static TColor PageCell(TImageList& pages, int page, int cell);
  std::vector<std::string> Lines(TStringHolder* holder) const;
  // The file name of a listed path, without its folder.
  static std::string NameOf(const std::string& path);
};
