// A window with two slide button bars, one opening to the right from its handle at the left and
// one opening to the left from its handle at the right, each with the program's button pictures.
// Hovering opens a bar, leaving closes it; the hint of the button under the pointer and every
// click are shown on the window and printed on standard output ("click right 3"). At start the
// page prints "ready" with the screen position of each handle, for scripts. Esc closes it.
#include "tools/showcase/SlideBarsPage.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "controls/sliding/SlideButtonBar.h"
#include "platform/graphics/Canvas.h"
#include "platform/graphics/Picture.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "resources/Resources.h"

namespace {

constexpr int Cell = 48;       // one segment of a bar's picture
constexpr int GlyphSize = 40;  // a button picture inside its cell
constexpr int Buttons = 7;     // buttons per bar, handle not counted

// The pictures on each bar's buttons, button 1 first: program button pictures by name.
constexpr std::string_view RightGlyphs[Buttons] = {"PEN", "MULTIPEN", "RAINBOW", "SPRUZ", "FILL", "GUM", "UNDO"};
constexpr std::string_view LeftGlyphs[Buttons] = {"LINE", "BEZIER", "RECT", "RECTFILL", "CIRC", "CIRCFILL", "CLEAR"};

const TResource* Glyph(std::string_view name) {
  for (const TResource& r : AllResources())
    if (r.Extension == "svg" && r.Name.starts_with("GLYPH_") && r.Name.substr(6) == name) return &r;
  return nullptr;
}

// The handle: a raised grip with an arrow pointing where the bar opens.
void DrawHandle(TCanvas& c, int left, bool pointsRight) {
  c.Brush.Color = RGB(250, 200, 60);
  c.FillRect(Bounds(left, 0, Cell, Cell));
  TRect bevel = Bounds(left, 0, Cell, Cell);
  Frame3D(c, bevel, clWhite, RGB(150, 100, 0), 2);
  c.Pen.Color = RGB(120, 60, 0);
  c.Brush.Color = RGB(200, 90, 20);
  const int mid = Cell / 2, x0 = left + (pointsRight ? 16 : Cell - 16), x1 = left + (pointsRight ? Cell - 14 : 14);
  const TPoint arrow[] = {{x0, mid - 12}, {x1, mid}, {x0, mid + 12}};
  // A filled triangle: horizontal spans between the two slanted edges.
  for (int y = arrow[0].Y; y <= arrow[2].Y; ++y) {
    const int reach = (12 - std::abs(y - mid)) * (x1 - x0) / 12;
    c.MoveTo(x0, y);
    c.LineTo(x0 + reach, y);
  }
}

// A strip of a handle and Buttons picture cells; hints receives each segment's name.
void BuildStrip(TBitmap& strip, TStringList& hints, bool opensRight) {
  strip.SetSize(Cell * (Buttons + 1), Cell);
  TCanvas& c = strip.Canvas();
  c.Brush.Color = RGB(236, 240, 248);
  c.FillRect(strip.BoundsRect());
  DrawHandle(c, 0, opensRight);
  hints.Clear();
  hints.Add(opensRight ? "opens to the right" : "opens to the left");
  for (int i = 1; i <= Buttons; ++i) {
    const std::string_view name = (opensRight ? RightGlyphs : LeftGlyphs)[i - 1];
    hints.Add(std::string(name));
    const TResource* glyph = Glyph(name);
    if (!glyph) continue;
    try {
      TPicture picture;
      picture.LoadFromMemory(glyph->Data, glyph->Extension, GlyphSize, GlyphSize);
      c.Draw(i * Cell + (Cell - GlyphSize) / 2, (Cell - GlyphSize) / 2, *picture.Graphic());
    } catch (const std::exception&) {
    }
  }
}

class TSlideBarsForm : public TForm {
 public:
  explicit TSlideBarsForm(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsSingle;
    Position = poScreenCenter;
    SetCaption("Slide button bars");
    SetBounds(0, 0, 760, 260);
    SetColor(RGB(90, 120, 170));
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      if (key == VK_ESCAPE) Close();
    };
    OnShow = [this](TObject*) { ReportReady(); };
    FRight = MakeBar("right", slbToRight, 16, 40);
    FLeft = MakeBar("left", slbToLeft, Width() - 16 - Cell, 150);
    FStatus = MakeLabel(16, 214, "Move the mouse onto a yellow handle.");
  }

 private:
  TSlideButtonBar* MakeBar(const std::string& name, TSlideBDirection direction, int left, int top) {
    auto* bar = new TSlideButtonBar(this);
    bar->SetParent(this);
    bar->Direction = direction;
    TBitmap strip;
    TStringList hints;
    BuildStrip(strip, hints, direction == slbToRight);
    bar->SetBitmap(strip);
    bar->SetButtonCount(Buttons + 1);
    bar->SetHints(hints);
    bar->BtnOffSet = 2;
    bar->StepOut = 48;
    bar->StepIn = 24;
    bar->SetInterval(30);
    bar->SetBounds(left, top, Cell, Cell);
    bar->OnButtonMove = [this, bar](TObject*, int, TShiftState, int, int) { ShowStatus("Hint: " + bar->Hint); };
    bar->OnButtonClick = [this, bar, name](TObject*, int index) {
      const std::string what = "click " + name + " " + std::to_string(index);
      std::printf("%s (%s)\n", what.c_str(), bar->Hints()[index].c_str());
      std::fflush(stdout);
      ShowStatus("Clicked the " + name + " bar's button " + std::to_string(index) + ": " + bar->Hints()[index]);
    };
    return bar;
  }

  TLabel* MakeLabel(int left, int top, const std::string& text) {
    auto* label = new TLabel(this);
    label->SetParent(this);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetBounds(left, top, Width() - 2 * left, 24);
    label->SetFont(TFont{"Comic Sans MS", -16, clWhite, 0});
    label->SetCaption(text);
    return label;
  }

  void ShowStatus(const std::string& text) { FStatus->SetCaption(text); }

  // Where each handle's middle lies on the screen, for scripts that drive the page.
  void ReportReady() {
    const TPoint right = FRight->ClientToScreen({Cell / 2, Cell / 2});
    const TPoint left = FLeft->ClientToScreen({Cell / 2, Cell / 2});
    std::printf("ready right %d %d left %d %d cell %d\n", right.X, right.Y, left.X, left.Y, Cell);
    std::fflush(stdout);
  }

  TSlideButtonBar* FRight = nullptr;
  TSlideButtonBar* FLeft = nullptr;
  TLabel* FStatus = nullptr;
};

}  // namespace

int RunSlideBarsPage() {
  Application->Initialize();
  Application->Title = "Slide button bars";
  TSlideBarsForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  Application->Shutdown();
  return 0;
}
