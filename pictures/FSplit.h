#pragma once
// The splash window: the program's name in large coloured letters over a wood-grain panel, shown
// on top of everything while the program starts. It closes itself one second after the main
// window has been shown, frees itself, and enables the main window.
#include <array>

#include "platform/ui/Form.h"

class TPatternPanel;
class TPatternHolder;
class TImage;
class TLabel;
class TLabel3D;
class TTimer;

class TFormSplit : public TForm {
 public:
  explicit TFormSplit(TComponent* AOwner);

  TPatternPanel* PatternPanel = nullptr;
  TImage* Image = nullptr;
  TLabel* Label1 = nullptr;
  // The letters of the title, left to right.
  std::array<TLabel3D*, 8> Letters{};
  TPatternHolder* PatternHolder = nullptr;
  TTimer* Timer = nullptr;

  void TimerTimer(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);

 private:
  void CreateDesign();
  void CreateLetters();
  void PlaceLetters();
};

extern TFormSplit* FormSplit;

// The line under the drawing: the program's name and version.
inline constexpr const char* ProgramVersionLine = "Tiko Daub 1.0 - painting for children";
