/*
 * Runs the main window on a headless backend, so tests can send it input and read back its pixels.
 * SetUp must come first, since it makes the backend that the helpers use. Input helpers turn a
 * control's own coordinates into window coordinates, pass them to the backend and pump the
 * messages, so the effects can be checked on return.
 */
#include "tests/workspace/main_window_support.h"

#include <filesystem>
#include <memory>

#include "pictures/CellPictures.h"
#include "pictures/FSplit.h"
#include "platform/system/ProgramFolder.h"
#include "platform/ui/Application.h"

void TMainWindowTest::SetUp() {
  auto backend = std::make_unique<THeadlessBackend>(ScreenWidth * Scale, ScreenHeight * Scale, Scale);
  // Taken before the move, which leaves the local pointer null; FBackend does not own the backend.
  FBackend = backend.get();
  Application->Initialize(std::move(backend));
  SetProgramFolderForTesting(Folder.Path());
}

void TMainWindowTest::TearDown() {
  Application->Shutdown();
  FormTikoDaub = nullptr;
  FormSplit = nullptr;
  FBackend = nullptr;
  SetProgramFolderForTesting("");
}

void TMainWindowTest::CreateSplash() {
  Application->Title = "Tiko Daub";
  Application->ShowScreenWindow(clBtnFace);
  FormSplit = new TFormSplit(nullptr);
  FormSplit->Show();
  Application->ProcessMessages();
}

void TMainWindowTest::CreateMainWindow() {
  Application->Title = "Tiko Daub";
  Application->CreateForm(FormTikoDaub);
}

void TMainWindowTest::ShowMainWindow() {
  FormTikoDaub->Show();
  Pump();
}

void TMainWindowTest::StartEnabled() {
  CreateMainWindow();
  ShowMainWindow();
  FormTikoDaub->SetEnabled(true);
  Pump();
}

void TMainWindowTest::Pump() {
  const bool autoAdvance = FBackend->AutoAdvance;
  // With AutoAdvance off, handling messages leaves the clock alone; the test's own setting is put
  // back afterwards.
  FBackend->AutoAdvance = false;
  Application->ProcessMessages();
  FBackend->AutoAdvance = autoAdvance;
}

TPoint TMainWindowTest::FormPoint(TControl* control, int x, int y) const {
  // For a control at (58, 84), its point (150, 120) becomes (208, 204) in the window.
  const TPoint origin = control->FormOrigin();
  return {origin.X + x, origin.Y + y};
}

void TMainWindowTest::Click(TControl* control) {
  const int x = control->Width() / 2;
  const int y = control->Height() / 2;
  MouseMoveTo(control, x, y);
  MouseDownAt(control, x, y);
  MouseUpAt(control, x, y);
}

void TMainWindowTest::MouseDownAt(TControl* control, int x, int y, TMouseButton button) {
  const TPoint p = FormPoint(control, x, y);
  FBackend->MouseDown(MainWindowId(), p.X, p.Y, button);
  Pump();
}

void TMainWindowTest::MouseMoveTo(TControl* control, int x, int y) {
  const TPoint p = FormPoint(control, x, y);
  FBackend->MouseMove(MainWindowId(), p.X, p.Y);
  Pump();
}

void TMainWindowTest::MouseUpAt(TControl* control, int x, int y, TMouseButton button) {
  const TPoint p = FormPoint(control, x, y);
  FBackend->MouseUp(MainWindowId(), p.X, p.Y, button);
  Pump();
}

void TMainWindowTest::PressKey(std::uint16_t key, TShiftState shift) {
  FBackend->KeyDown(MainWindowId(), key, shift);
  Pump();
}

TColor TMainWindowTest::ShownAt(TControl* control, int x, int y) const {
  const TPoint p = FormPoint(control, x, y);
  // Reads the surface without pumping, so a change still waiting to be painted is not seen.
  return FBackend->SurfaceColor(MainWindowId(), p.X, p.Y);
}

// An existing folder is no error, so repeated calls do no harm.
void TMainWindowTest::MakeImagesFolder() const { std::filesystem::create_directory(Folder / "Images"); }

void TMainWindowTest::SetCellPictures(TFormTikoDaub& form, std::unique_ptr<TCellPictures> cells) {
  // The assignment destroys the maker held before.
  form.FCellPictures = std::move(cells);
}
