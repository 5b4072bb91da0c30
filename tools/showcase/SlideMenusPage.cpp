// A window with three slide menus to hover: a menu of words (a check mark, a separator, a
// disabled row) that sizes itself to its captions, a menu of the program's button pictures with
// a red frame round the checked picture, and a menu at the bottom that opens upwards. Each click
// moves that menu's check mark to the row chosen and is shown on the window and printed on
// standard output ("click words 2"). At start the page prints "ready" with the screen position
// of each menu's face, for scripts. Esc closes it.
#include "tools/showcase/SlideMenusPage.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/sliding/SlideMenu.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "resources/Resources.h"

namespace {

constexpr int PictureSize = 40;
// Program button pictures by name, with the caption each row shows.
constexpr std::pair<std::string_view, std::string_view> Pictures[] = {
    {"PEN", "Pen"},   {"SPRUZ", "Spray"},     {"FILL", "Fill"}, {"RECT", "Box"},
    {"CIRC", "Ball"}, {"RAINBOW", "Rainbow"}, {"UNDO", "Undo"}};

// Adds a program button picture to the list, on the given background.
void AddPicture(TCustomImageList& list, std::string_view name, TColor background) {
  TBitmap entry(PictureSize, PictureSize);
  entry.Canvas().Brush.Color = background;
  entry.Canvas().FillRect(entry.BoundsRect());
  for (const TResource& r : AllResources()) {
    if (r.Extension != "svg" || !r.Name.starts_with("GLYPH_") || r.Name.substr(6) != name) continue;
    try {
      TPicture picture;
      picture.LoadFromMemory(r.Data, r.Extension, PictureSize - 4, PictureSize - 4);
      entry.Canvas().Draw(2, 2, *picture.Graphic());
    } catch (const std::exception&) {
    }
  }
  list.Add(entry);
}

TStringList Lines(std::initializer_list<const char*> lines) {
  TStringList list;
  for (const char* l : lines) list.Add(l);
  return list;
}

class TSlideMenusForm : public TForm {
 public:
  explicit TSlideMenusForm(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    SetCaption("Slide menus");
    SetBounds(0, 0, 760, 560);
    SetColor(RGB(70, 130, 110));
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      if (key == VK_ESCAPE) Close();
    };
    OnShow = [this](TObject*) { ReportReady(); };
    FImages = new TCustomImageList(this, PictureSize, PictureSize);
    AddPicture(*FImages, "", clYellow);  // the face: no picture
    for (const auto& picture : Pictures) AddPicture(*FImages, picture.first, clWhite);

    FStatus = MakeLabel(16, 516, "Move the mouse onto a menu.");
    MakeWordsMenu();
    MakePictureMenu();
    MakeUpwardMenu();
  }

 private:
  TSlideMenu* MakeMenu(const std::string& name, TRect bounds, int rows, const TStringList& items) {
    auto* menu = new TSlideMenu(this);
    menu->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
    menu->SetParent(this);
    menu->SetButtonCount(rows);
    menu->StepOut = 48;
    menu->StepIn = 24;
    menu->SetInterval(30);
    menu->CloseOnClick = false;
    menu->SetFont(TFont{"Comic Sans MS", -16, clBlack, 0});
    menu->SetItems(items);
    menu->OnButtonClick = [this, menu, name](TObject*, int index) { Chosen(menu, name, index); };
    FMenus.push_back({name, menu});
    return menu;
  }

  void MakeWordsMenu() {
    TSlideMenu* m =
        MakeMenu("words", Bounds(24, 24, 180, 34), 8,
                 Lines({"Colours", "Red | True | True", "Green", "Blue", "-", "Black | False", "White", "Rainbow"}));
    m->AutoSize = true;
    m->SetColor(clSilver);
  }

  void MakePictureMenu() {
    TStringList items = Lines({"Tools | True | False | 0"});
    for (const auto& [name, caption] : Pictures)
      items.Add(std::string(caption) + " | True | " + (name == "FILL" ? "True" : "False"));
    TSlideMenu* m = MakeMenu("pictures", Bounds(300, 24, 170, 48), 8, items);
    m->CheckRect = true;
    m->SetTextTransparent(true);
    m->SetImageList(FImages);
    m->SetColor(clYellow);
  }

  void MakeUpwardMenu() {
    TSlideMenu* m = MakeMenu("up", Bounds(560, 456, 170, 40), 6,
                             Lines({"Opens upwards", "One", "Two | True | True", "-", "Three", "Not now | False"}));
    m->Direction = slbToUp;
    m->SetColor(clAqua);
  }

  // Moves the menu's check mark to the row chosen (not to the face).
  void Chosen(TSlideMenu* menu, const std::string& name, int index) {
    const std::string caption = index < menu->ItemCount() ? menu->FindItem(index)->Caption : "";
    std::printf("click %s %d (%s)\n", name.c_str(), index, caption.c_str());
    std::fflush(stdout);
    FStatus->SetCaption("Chose " + caption + " in the " + name + " menu");
    for (int k = 1; k < menu->ItemCount(); ++k) menu->FindItem(k)->Checked = k == index;
    menu->UpdateItems();
  }

  TLabel* MakeLabel(int left, int top, const std::string& text) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetBounds(left, top, 520, 24);
    label->SetFont(TFont{"Comic Sans MS", -16, clWhite, 0});
    label->SetCaption(text);
    return label;
  }

  // A point of each menu's face on the screen (25 pixels in, halfway down) and its row height, for
  // scripts.
  void ReportReady() {
    std::printf("ready");
    for (const auto& [name, menu] : FMenus) {
      const int faceY =
          menu->Direction == slbToUp ? menu->Height() - menu->ClosedHeight() / 2 : menu->ClosedHeight() / 2;
      const TPoint face = menu->ClientToScreen({25, faceY});
      std::printf(" %s %d %d %d", name.c_str(), face.X, face.Y, menu->ClosedHeight());
    }
    std::printf("\n");
    std::fflush(stdout);
  }

  TCustomImageList* FImages = nullptr;
  TLabel* FStatus = nullptr;
  std::vector<std::pair<std::string, TSlideMenu*>> FMenus;
};

}  // namespace

int RunSlideMenusPage() {
  Application->Initialize();
  Application->Title = "Slide menus";
  TSlideMenusForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  Application->Shutdown();
  return 0;
}
