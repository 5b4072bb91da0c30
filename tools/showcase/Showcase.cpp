// A window to look at: pattern panels (the default stipple as it is and recoloured, the wood
// tile, the chooser's bevel and border layout), three-dimensional labels as the title strip and
// the splash use them, every button picture of the program on a speed button, and every tool
// cursor enlarged with its hot spot marked. Esc closes it. "showcase --bars" shows the slide
// button bars instead, "showcase --menus" the slide menus.
#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "controls/decor/Label3D.h"
#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternPanel.h"
#include "controls/decor/PatternTiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Label.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"
#include "resources/CursorArt.h"
#include "resources/ResourcePicture.h"
#include "resources/Resources.h"
#include "tools/showcase/SlideBarsPage.h"
#include "tools/showcase/SlideMenusPage.h"

namespace {

// The sizes depend on each other: a 40 pixel picture leaves 4 pixels free on each side of a 48
// pixel button, and a button centred in its 62 pixel column has 7 pixels on each side. MakeCursors
// uses a fixed 64 pixel box, so CursorArtSize * CursorScale must not exceed 64 or the drawing is
// cut.
constexpr int GlyphSize = 40;
constexpr int ButtonSize = 48;
constexpr int ButtonPitch = 62;
constexpr int CursorScale = 2;
constexpr int CursorPitch = 72;

// The resources whose names start with prefix, by name.
std::vector<const TResource*> ResourcesNamed(std::string_view prefix, std::string_view extension) {
  // An empty prefix matches every name, which is how MakeCursors asks for all cursors. The result
  // holds pointers to the entries of AllResources, not copies, so it is valid only as long as they
  // are.
  std::vector<const TResource*> found;
  for (const TResource& r : AllResources())
    if (r.Name.starts_with(prefix) && r.Extension == extension) found.push_back(&r);
  std::sort(found.begin(), found.end(), [](auto a, auto b) { return a->Name < b->Name; });
  return found;
}

// The width of text in font. Labels made while the form is being built are not sized by
// AutoSize until the design is complete, so the layout measures for itself.
int TextWidthIn(const TFont& font, std::string_view text) {
  // The bitmap is never drawn on or sized; it only lends a canvas that can measure text.
  TBitmap scratch;
  scratch.Canvas().Font = font;
  return scratch.Canvas().TextWidth(text);
}

// A cursor enlarged: black and white as drawn, transparent parts as a light check pattern, the
// hot spot as a red square.
void DrawCursor(const TCursorArt& art, TBitmap& out) {
  const int size = CursorArtSize * CursorScale;
  out.SetSize(size, size);
  TCanvas& c = out.Canvas();
  for (int y = 0; y < CursorArtSize; ++y)
    for (int x = 0; x < CursorArtSize; ++x) {
      const std::uint8_t p = art.At(x, y);
      // Any value other than black or white counts as transparent. The check has cells of 4 art
      // pixels: x = 5, y = 2 gives 1 + 0, odd, so the lighter blue; x = 5, y = 6 gives 1 + 1,
      // even, so the darker one.
      c.Brush.Color = p == cpBlack   ? clBlack
                      : p == cpWhite ? clWhite
                                     : ((x / 4 + y / 4) % 2 ? RGB(200, 220, 235) : RGB(170, 195, 215));
      c.FillRect(Bounds(x * CursorScale, y * CursorScale, CursorScale, CursorScale));
    }
  c.Brush.Color = clRed;
  // Drawn last so that the art cannot cover it, and one pixel outside the enlarged hot pixel so
  // that its colour stays visible. With scale 2 a hot spot at (3, 4) fills 6..7 by 8..9, and the
  // frame starts at (5, 7) and is 4 wide and high. For a hot spot at 0 the frame starts at -1, so
  // that edge falls outside the bitmap.
  c.FrameRect(Bounds(art.HotX * CursorScale - 1, art.HotY * CursorScale - 1, CursorScale + 2, CursorScale + 2));
}

// The whole page is built in the constructor, from top to bottom. The form's size is set first
// because the Make methods lay out by Width(). MakeHolders must come before every method that
// makes panels, since they pass on the holder pointers, and MakeGlyphButtons before MakeCursors,
// which starts at the FNextTop it leaves.
class TShowcaseForm : public TForm {
 public:
  explicit TShowcaseForm(TComponent* AOwner) : TForm(AOwner) {
    BorderStyle = bsNone;
    SetCaption("Decorative controls");
    SetBounds(0, 0, Screen->Width(), Screen->Height());
    SetColor(clBtnFace);
    OnKeyDown = [this](TObject*, std::uint16_t& key, TShiftState) {
      if (key == 27) Close();
    };
    MakeHolders();
    MakeTitleStrip();
    MakePatternSamples();
    MakeSplashLetters();
    MakeGlyphButtons();
    MakeCursors();
  }

 private:
  void MakeHolders() {
    FWood = new TPatternHolder(this);
    TBitmap wood;
    // If the wood cannot be loaded, the holder keeps the pattern it was created with and the page
    // is still built.
    if (LoadWoodResource(wood)) FWood->SetPattern(wood);
    FStipple = new TPatternHolder(this);
    FRecoloured = new TPatternHolder(this);
    FRecoloured->SetSubstColor(clSilver);
    FRecoloured->SetColor(clTeal);
  }

  // The form owns the panel whatever its parent is; the parent only decides where it appears and
  // what its bounds are relative to. Several panels may share one holder.
  TPatternPanel* Panel(TWinControl* parent, TPatternHolder* holder, TRect bounds) {
    auto* panel = new TPatternPanel(this);
    panel->SetParent(parent);
    panel->SetBoundsRect(bounds);
    panel->SetPatternHolder(holder);
    return panel;
  }

  TLabel* SmallLabel(TWinControl* parent, TRect bounds, const std::string& text, TColor color) {
    auto* label = new TLabel(this);
    label->SetParent(parent);
    label->SetAutoSize(false);
    label->SetTransparent(true);
    label->SetAlignment(taCenter);
    label->SetBoundsRect(bounds);
    label->SetFont(TFont{"Arial", -10, color, 0});
    label->SetCaption(text);
    return label;
  }

  void MakeTitleStrip() {
    TPatternPanel* strip = Panel(this, FWood, Bounds(0, 0, Width(), 32));
    auto* title = new TLabel3D(this);
    title->SetParent(strip);
    title->SetAutoSize(false);
    title->SetTransparent(true);
    title->SetBounds(8, 5, 255, 23);
    title->SetFontHighLight(clNone);
    title->SetFontShadow(clBlack);
    title->SetFont(TFont{"Comic Sans MS", -16, clYellow, 0});
    title->SetCaption("Tiko Daub - decorative controls");
    auto* hint = new TLabel3D(this);
    hint->SetParent(strip);
    hint->SetTransparent(true);
    hint->SetFontHighLight(clNone);
    hint->SetFontShadow(clBlack);
    hint->SetFont(TFont{"Comic Sans MS", -11, clYellow, 0});
    hint->SetCaption("Esc -> Quit ");
    hint->SetAutoSize(false);
    // Measured only after font and caption are set, as both are read back here. The text ends 8
    // pixels from the right edge: in a window 1024 wide, a hint of 70 starts at 946.
    const int hintWidth = TextWidthIn(hint->Font(), hint->Caption());
    hint->SetBounds(Width() - hintWidth - 8, 9, hintWidth, 16);
  }

  void MakePatternSamples() {
    const int top = 40;
    TPatternPanel* stipple = Panel(this, FStipple, Bounds(8, top, 150, 120));
    stipple->SetCaption("PATTERN");
    TPatternPanel* recoloured = Panel(this, FRecoloured, Bounds(166, top, 150, 120));
    recoloured->SetCaption("silver -> teal");
    recoloured->SetFont(TFont{"Arial", -12, clWhite, fsBold});
    // The chooser's client panel: raised edge, 8 pixels of pattern, lowered edge; a nested
    // panel inside continues the texture.
    TPatternPanel* chooser = Panel(this, FRecoloured, Bounds(324, top, 180, 120));
    chooser->SetBevelInner(bvLowered);
    chooser->SetBevelOuter(bvRaised);
    chooser->SetBorderWidth(8);
    // The bounds are relative to the chooser panel: 100 by 60 at (40, 30) is centred in its 180 by
    // 120.
    TPatternPanel* nested = Panel(chooser, FRecoloured, Bounds(40, 30, 100, 60));
    nested->SetBevelOuter(bvNone);
    nested->SetCaption("nested");
  }

  void MakeSplashLetters() {
    struct TLetter {
      const char* Caption;
      TColor Color;
    };
    constexpr TLetter letters[] = {{"T", clNavy},  {"i", clTeal}, {"k", clFuchsia}, {"o", clRed},
                                   {"D", clGreen}, {"a", clBlue}, {"u", clMaroon},  {"b", clPurple}};
    TPatternPanel* panel = Panel(this, FWood, Bounds(512, 40, Width() - 520, 120));
    panel->SetBevelOuter(bvLowered);
    int left = 12;
    for (const TLetter& l : letters) {
      auto* label = new TLabel3D(this);
      label->SetParent(panel);
      label->SetAlignment(taCenter);
      label->SetLayout(tlBottom);
      label->SetTransparent(true);
      label->SetFont(TFont{"Comic Sans MS", -64, l.Color, fsBold});
      label->SetFontHighLight(cl3DDkShadow);
      label->SetFontShadow(clWhite);
      label->SetCaption(l.Caption);
      // As wide as its letter, with room for the copies one pixel either side; 90 high.
      label->SetAutoSize(false);
      // The next letter starts 4 pixels after this label: a first letter 40 wide gets a label of
      // 42 at 12, so the second starts at 58.
      label->SetBounds(left, 12, TextWidthIn(label->Font(), l.Caption) + 2, 90);
      left += label->Width() + 4;
    }
  }

  void MakeGlyphButtons() {
    std::vector<const TResource*> glyphs = ResourcesNamed("GLYPH_", "svg");
    for (const TResource* r : ResourcesNamed("MENU_", "svg")) glyphs.push_back(r);
    // At least one column, so that a very narrow window does not cause a division by zero below.
    const int perRow = std::max(1, (Width() - 16) / ButtonPitch);
    // Rounds up to whole rows: with 16 in a row, 20 pictures give (20 + 15) / 16 = 2.
    const int rows = (static_cast<int>(glyphs.size()) + perRow - 1) / perRow;
    TPatternPanel* panel = Panel(this, FWood, Bounds(0, 168, Width(), 12 + rows * 76));
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
      // Column from the remainder, row from the quotient: with 16 in a row, picture 17 is at x = 8
      // + 62 = 70, y = 6 + 76 = 82.
      const int x = 8 + static_cast<int>(i % perRow) * ButtonPitch, y = 6 + static_cast<int>(i / perRow) * 76;
      auto* button = new TSpeedButton(this);
      button->SetParent(panel);
      button->SetBounds(x + (ButtonPitch - ButtonSize) / 2, y, ButtonSize, ButtonSize);
      button->GroupIndex = 1;
      button->SetDown(i == 0);
      TBitmap glyph;
      RenderResourcePicture(glyphs[i]->Name, GlyphSize, GlyphSize, glyph);  // as the main window does
      button->SetGlyph(glyph);
      std::string name(glyphs[i]->Name);
      // Cuts up to the first underscore only, so GLYPH_PEN is labelled PEN.
      name = name.substr(name.find('_') + 1);
      SmallLabel(panel, Bounds(x - 2, y + ButtonSize + 2, ButtonPitch + 4, 14), name, clWhite);
    }
    FNextTop = panel->Top() + panel->Height() + 8;
  }

  void MakeCursors() {
    const std::vector<const TResource*> cursors = ResourcesNamed("", "cur.txt");
    const int perRow = std::max(1, (Width() - 16) / CursorPitch);
    const int rows = (static_cast<int>(cursors.size()) + perRow - 1) / perRow;
    TPatternPanel* panel = Panel(this, FStipple, Bounds(0, FNextTop, Width(), 12 + rows * 90));
    for (std::size_t i = 0; i < cursors.size(); ++i) {
      const int x = 8 + static_cast<int>(i % perRow) * CursorPitch, y = 6 + static_cast<int>(i / perRow) * 90;
      auto picture = std::make_unique<TBitmap>();
      // Art that cannot be parsed leaves the bitmap empty; the box and the name below it are still
      // made, so the other cursors keep their places.
      try {
        DrawCursor(ParseCursorArt(cursors[i]->Data), *picture);
      } catch (const ECursorArtError&) {
      }
      auto* box = new TPaintBox(this);
      box->SetParent(panel);
      box->SetBounds(x + (CursorPitch - 64) / 2, y, 64, 64);
      // The handler keeps a plain pointer, taken before the move below. The bitmap itself stays
      // where it is on the heap when the unique_ptr moves or the vector grows, so the pointer
      // holds as long as FCursorPictures keeps the entry.
      box->OnPaint = [box, bitmap = picture.get()](TObject*) { box->Canvas().Draw(0, 0, *bitmap); };
      FCursorPictures.push_back(std::move(picture));
      SmallLabel(panel, Bounds(x, y + 66, CursorPitch, 14), std::string(cursors[i]->Name), clBlack);
    }
  }

  TPatternHolder* FWood = nullptr;
  TPatternHolder* FStipple = nullptr;
  TPatternHolder* FRecoloured = nullptr;
  // Top of the cursor panel, 8 pixels below the button panel, whose height depends on its number
  // of rows.
  int FNextTop = 0;
  std::vector<std::unique_ptr<TBitmap>> FCursorPictures;
};

}  // namespace

int main(int argc, char** argv) {
  // Only the first argument is looked at, and an unknown one shows the page of this file. Both
  // other pages return before Application is touched here.
  if (argc > 1 && std::string_view(argv[1]) == "--bars") return RunSlideBarsPage();
  if (argc > 1 && std::string_view(argv[1]) == "--menus") return RunSlideMenusPage();
  Application->Initialize();
  Application->Title = "Decorative controls";
  TShowcaseForm* form = nullptr;
  Application->CreateForm(form);
  Application->Run();
  Application->Shutdown();
  return 0;
}
