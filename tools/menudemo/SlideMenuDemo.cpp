// A window with a slide menu manager ("Menus"), the chain of three slide menus beside it and a
// slide button bar below. Hovering "Menus" shows the chain; hovering a menu opens it. From any
// program, Alt+Right drives the chain from the keyboard: Alt+Up and Alt+Down move the selected row,
// Alt+Left and Alt+Right go from menu to menu, Alt+Enter chooses, Alt+End stops. Every choice is
// shown on the window and printed on standard output ("chose Colours: Red"), and so are the rows
// the keyboard selects ("selected Colours: Red") and the chain appearing and going ("menus
// shown", "menus hidden"). At start the program prints which hot keys it could register ("hot
// keys: End Left Right Up Down Enter"); a key another program holds is missing from that line.
// Esc closes the window.
#include <cstdio>
#include <string>

#include "controls/sliding/SlideButtonBar.h"
#include "controls/sliding/SlideMenu.h"
#include "controls/sliding/SlideMenuMan.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/Application.h"
#include "platform/ui/CustomImageList.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "resources/ResourcePicture.h"

namespace {

constexpr int Row = 32;  // height of every menu row, the face included
constexpr int MenuWidth = 150;
constexpr int Picture = 24;  // pictures of the menu items
constexpr int Cell = 48;     // segments of the button bar

const char* const HotKeyNames[] = {"", "End", "Left", "Right", "Up", "Down", "Enter"};

void Say(const std::string& line) {
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

// A program button picture by its short name, drawn at size x size; false when there is none.
bool LoadGlyph(std::string_view name, int size, TBitmap& out) {
  return RenderResourcePicture("GLYPH_" + std::string(name), size, size, out);
}

class TDemoForm : public TForm {
 public:
  explicit TDemoForm(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    SetCaption("Slide menus");
    SetBounds(0, 0, 640, 420);
    SetColor(RGB(60, 110, 90));
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState shift) {
      if (key == VK_ESCAPE)
        Close();
      else if (shift & ssAlt)
        MenuKeyInWindow(key);
    };
    OnShow = [this](TObject*) { ReportHotKeys(); };
    MakePictures();
    MakeManager();
    MakeMenus();
    MakeBar();
    FChoice = MakeLabel(16, 300, 28, "Nothing chosen yet.");
    MakeLabel(16, 340, 14, "Hover \"Menus\", or press Alt+Right anywhere; then Alt+arrows, Alt+Enter, Alt+End.");
    MakeLabel(16, 362, 14, "Esc closes the window.");
  }

 private:
  // Colour swatches for the colour menu, program pictures for the shapes menu.
  void MakePictures() {
    FPictures = new TCustomImageList(this, Picture, Picture);
    const TColor swatches[] = {clNone, clRed, clLime, clNone, clBlue, clPurple};
    for (TColor c : swatches) {
      TBitmap swatch(Picture, Picture);
      swatch.Canvas().Brush.Color = c == clNone ? clWhite : c;
      swatch.Canvas().FillRect(swatch.BoundsRect());
      swatch.Canvas().Brush.Color = clBlack;
      swatch.Canvas().FrameRect(swatch.BoundsRect());
      FPictures->Add(swatch);
    }
    for (const char* name : {"CIRC", "RECT", "LINE", "BEZIER"}) {
      TBitmap glyph;
      if (!LoadGlyph(name, Picture, glyph)) glyph.SetSize(Picture, Picture);
      FPictures->Add(glyph);
    }
  }

  void MakeManager() {
    FMan = new TSlideMenuMan(this);
    FMan->SetParent(this);
    FMan->SetBounds(16, 16, 120, Row);
    FMan->SetFont(TFont{"Comic Sans MS", -14, clBlack, fsBold});
    FMan->SetCaption("Menus");
    TBitmap glyph;
    if (LoadGlyph("NEXT", 20, glyph)) FMan->SetGlyph(glyph);
    FMan->OnShowMenu = [](TObject*) { Say("menus shown"); };
    FMan->OnHideMenu = [](TObject*) { Say("menus hidden"); };
  }

  // Three menus packed edge to edge beside the manager, opening downwards.
  void MakeMenus() {
    struct TMenuRows {
      const char* Name;
      const char* Lines[6];
      bool Pictures;
    };
    const TMenuRows menus[] = {
        {"Colours",
         {"Colours | True | False | 99", "Red | True | False | 1", "Green | True | False | 2", "-",
          "Blue | True | True | 4", "Purple | False | False | 5"},
         true},
        {"Shapes",
         {"Shapes | True | False | 99", "Circle | True | False | 6", "Square | True | False | 7",
          "Line | True | False | 8", "Curve | True | False | 9", "-"},
         true},
        {"Sounds", {"Sounds", "Drum", "Bell", "Whistle", "Trumpet|false", "Quiet"}, false},
    };
    TSlideMenu* prior = nullptr;
    int left = FMan->Left() + FMan->Width() + 8;
    for (const TMenuRows& rows : menus) {
      auto* menu = new TSlideMenu(this);
      // Sized before the window exists: the height then is the row height.
      menu->SetBounds(left, FMan->Top(), MenuWidth, Row);
      menu->SetParent(this);
      TStringList lines;
      for (const char* line : rows.Lines) lines.Add(line);
      menu->SetItems(lines);
      menu->SetButtonCount(lines.Count());
      menu->SetFont(TFont{"Comic Sans MS", -14, clBlack, 0});
      if (rows.Pictures) menu->SetImageList(FPictures);
      menu->StepOut = 40;
      menu->StepIn = 24;
      menu->SetInterval(30);
      menu->BtnOffSet = 2;
      menu->SetMenuManager(FMan);
      menu->SetVisible(false);
      const std::string name = rows.Name;
      menu->OnButtonClick = [this, menu, name](TObject*, int index) { Chosen(name, menu, index); };
      menu->OnButtonMove = [this, menu, name](TObject*, int index, TShiftState, int, int) {
        if (FMan->KeyboardMode()) Say("selected " + name + ": " + CaptionOf(menu, index));
      };
      if (prior) {
        prior->SetMenuNext(menu);
        menu->SetMenuPrior(prior);
      } else {
        FMan->SetMenuFirst(menu);
      }
      prior = menu;
      left += MenuWidth;
    }
  }

  void MakeBar() {
    const char* glyphs[] = {"PEN", "SPRUZ", "FILL", "GUM", "UNDO"};
    TBitmap strip(Cell * 6, Cell);
    TCanvas& c = strip.Canvas();
    c.Brush.Color = RGB(236, 240, 248);
    c.FillRect(strip.BoundsRect());
    c.Brush.Color = RGB(250, 200, 60);
    c.FillRect(Bounds(0, 0, Cell, Cell));
    TRect grip = Bounds(0, 0, Cell, Cell);
    Frame3D(c, grip, clWhite, RGB(150, 100, 0), 2);
    TStringList hints;
    hints.Add("tools");
    for (int i = 0; i < 5; ++i) {
      TBitmap glyph;
      if (LoadGlyph(glyphs[i], 40, glyph)) c.Draw((i + 1) * Cell + 4, 4, glyph);
      hints.Add(glyphs[i]);
    }
    auto* bar = new TSlideButtonBar(this);
    bar->SetParent(this);
    bar->SetBitmap(strip);
    bar->SetButtonCount(6);
    bar->SetHints(hints);
    bar->BtnOffSet = 2;
    bar->StepOut = 48;
    bar->StepIn = 24;
    bar->SetInterval(30);
    bar->SetBounds(16, 230, Cell, Cell);
    bar->OnButtonClick = [this, bar](TObject*, int index) { Show("Tools", bar->Hints()[index]); };
  }

  TLabel* MakeLabel(int left, int top, int size, const std::string& text) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetBounds(left, top, Width() - 2 * left, size + 10);
    label->SetFont(TFont{"Comic Sans MS", -size, clWhite, size > 20 ? fsBold : 0u});
    label->SetCaption(text);
    return label;
  }

  static std::string CaptionOf(TSlideMenu* menu, int index) {
    const TSlideMenuItem* item = menu->FindItem(index);
    return item ? item->Caption : std::to_string(index);
  }

  void Chosen(const std::string& menuName, TSlideMenu* menu, int index) { Show(menuName, CaptionOf(menu, index)); }

  void Show(const std::string& menuName, const std::string& choice) {
    Say("chose " + menuName + ": " + choice);
    FChoice->SetCaption("You chose " + menuName + ": " + choice);
  }

  void ReportHotKeys() {
    std::string line = "hot keys:";
    int registered = 0;
    for (int n = 1; n <= TSlideMenuMan::HotKeyCount; ++n)
      if (FMan->HotKeyRegistered(n)) line += std::string(" ") + HotKeyNames[n], ++registered;
    Say(line);
    if (registered == 0)
      std::fputs(
          "No system-wide keys on this desktop (Wayland has none): the Alt keys work while this window has the "
          "keyboard.\n",
          stderr);
  }

  // A menu key that could not be had system-wide still works while this window has the keyboard.
  void MenuKeyInWindow(std::uint16_t key) {
    for (int n = 1; n <= TSlideMenuMan::HotKeyCount; ++n)
      if (TSlideMenuMan::HotKeyKeys[n] == key && !FMan->HotKeyRegistered(n))
        static_cast<TWinControl*>(FMan)->WMHotKey(n);
  }

  TSlideMenuMan* FMan = nullptr;
  TCustomImageList* FPictures = nullptr;
  TLabel* FChoice = nullptr;
};

}  // namespace

int main() {
  Application->Initialize();
  Application->Title = "Slide menus";
  TDemoForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  Application->Shutdown();
  return 0;
}
