#pragma once
// The main window on the headless window system: a 1024 x 768 screen, the program folder in a
// fresh temporary folder, the window created as the program creates it and shown. Helpers drive
// it through the normal input dispatch and read what it shows and what it draws.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/backend/HeadlessBackend.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "tests/support/TempFolder.h"
#include "workspace/FTikoDaub.h"
#include "workspace/FTikoDaub_Tool.h"

class TMainWindowTest : public ::testing::Test {
 protected:
  static constexpr int ScreenWidth = 1024;
  static constexpr int ScreenHeight = 768;
  // The main window's layout on that screen: the drawing area lies right of the tool column and
  // below the caption strip and the tool bar, left of the palette and above the bottom panel.
  // The drawing bitmaps are as wide as the area and as high as the screen less the panels: the
  // caption strip is not subtracted, so their last rows lie below the area.
  static constexpr int LeftPanel = 58, RightPanel = 105, CaptionStrip = 26, TopPanel = 58, BottomPanel = 10;
  static constexpr int DrawingWidth = ScreenWidth - LeftPanel - RightPanel;
  static constexpr int DrawingHeight = ScreenHeight - TopPanel - BottomPanel;
  static constexpr int AreaTop = CaptionStrip + TopPanel;
  static constexpr int AreaHeight = DrawingHeight - CaptionStrip;
  // Physical pixels per logical pixel of a high-density screen of ScreenWidth x ScreenHeight
  // logical pixels; set before SetUp. The input and reading helpers below stay logical.
  int Scale = 1;

  void SetUp() override;
  void TearDown() override;

  // The full-screen window with the splash inside first (as the program entry makes them), then
  // the main window through CreateForm.
  void CreateSplash();
  void CreateMainWindow();
  // Shows the main window (running FormShow) and handles what is waiting.
  void ShowMainWindow();
  // CreateMainWindow and ShowMainWindow, then the window unlocked as the closing splash does.
  void StartEnabled();
  // Handles everything waiting now, without moving the clock.
  void Pump();

  THeadlessBackend& Backend() { return *FBackend; }
  // The gesture the window keeps to itself, for tests that set up a step of it directly.
  static TFormTikoDaub::TGesture& GestureOf(TFormTikoDaub& form) { return form.FGesture; }
  // The tool object of a tool button's name, as the class it is.
  template <class T>
  static T& ToolObject(TFormTikoDaub& form, std::string_view name) {
    return dynamic_cast<T&>(*form.ToolNamed(name).Tool);
  }
  // The drawing state the window keeps to itself.
  static TColor CurrentColorOf(const TFormTikoDaub& form) { return form.CurrentColor; }
  static TPoint PaletteCellOf(const TFormTikoDaub& form) { return form.PaletteCell; }
  static int CurrentSlotOf(const TFormTikoDaub& form) { return form.CurrentSlot; }
  static int PenWidthOf(const TFormTikoDaub& form) { return form.PenWidth(); }
  static TCursor ToolCursorOf(const TFormTikoDaub& form, std::string_view name) { return form.ToolCursor(name); }
  // The window's sources of rainbow colours.
  static TRainbow& RainbowOf(TFormTikoDaub& form) { return form.FRainbow; }
  // Puts another maker of cell pictures (other workers) in the window's place.
  static void SetCellPictures(TFormTikoDaub& form, std::unique_ptr<TCellPictures> cells);
  TWindowId MainWindowId() const { return FormTikoDaub->WindowId(); }

  // Input in the main window's client coordinates (or a control's own), through the dispatch.
  void Click(TControl* control);
  void MouseDownAt(TControl* control, int x, int y, TMouseButton button = mbLeft);
  void MouseMoveTo(TControl* control, int x, int y);
  void MouseUpAt(TControl* control, int x, int y, TMouseButton button = mbLeft);
  void PressKey(std::uint16_t key, TShiftState shift = 0);

  // What the window shows at a point of a control (as presented to the screen).
  TColor ShownAt(TControl* control, int x, int y) const;
  // A pixel of the drawing.
  TColor DrawnAt(int x, int y) const { return FormTikoDaub->DrawBitmap()->Canvas().Pixels(x, y); }

  // The program folder and paths inside it.
  TTempFolder Folder;
  std::string InFolder(const std::string& name) const { return Folder / name; }
  void MakeImagesFolder() const;

 private:
  TPoint FormPoint(TControl* control, int x, int y) const;
  THeadlessBackend* FBackend = nullptr;
};
