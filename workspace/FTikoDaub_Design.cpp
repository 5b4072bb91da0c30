// The main window's design: every control at its design place with the settings the behaviour
// depends on, the button pictures, the pattern tile, the picture-menu images and the string
// holders, and every event bound to its handler.
#include <string_view>

#include "controls/decor/Label3D.h"
#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternPanel.h"
#include "controls/decor/PatternTiles.h"
#include "pictures/PictureRules.h"
#include "pictures/Stringhl.h"
#include "platform/ui/CustomImageList.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "resources/ResourcePicture.h"
#include "workspace/FTikoDaub_Tool.h"

namespace {

// The tool bar's buttons from the left edge, one every ToolBarPitch pixels; the tool buttons
// form one group.
constexpr int ToolBarLeft = 4;
constexpr int ToolBarPitch = 52;
constexpr int ToolGroup = 1;

// Button pictures keep the size their drawing was made at.
constexpr int GlyphSize = 40;
constexpr int WidthGlyphWidth = 44;

// A button whose picture cannot be drawn still works, without it.
void SetGlyph(TSpeedButton& button, std::string_view name, int width, int height) {
  TBitmap glyph;
  RenderResourcePicture(name, width, height, glyph);
  button.SetGlyph(glyph);
}

// A blank white image of the list's size (a fresh bitmap is white).
void AddBlankImage(TImageList& list) {
  TBitmap image(list.Width(), list.Height());
  list.Add(image);
}

// One of the picture-menu images, drawn at the list's image size; blank when missing.
void AddMenuImage(TImageList& list, std::string_view name) {
  TBitmap image;
  RenderResourcePicture(name, list.Width(), list.Height(), image);
  if (image.Empty()) return AddBlankImage(list);
  list.Add(image);
}

}  // namespace

// ---- controls of one kind ----

static TPatternPanel* NewPanel(TFormTikoDaub* form, TWinControl* parent, const char* name, TRect bounds, TAlign align) {
  auto* panel = new TPatternPanel(form);
  panel->Name = name;
  panel->SetParent(parent);
  panel->SetBoundsRect(bounds);
  panel->SetAlign(align);
  return panel;
}

static TSpeedButton* NewButton(TFormTikoDaub* form, TWinControl* parent, std::string_view name, TRect bounds) {
  auto* button = new TSpeedButton(form);
  button->Name = name;
  button->SetParent(parent);
  button->SetBoundsRect(bounds);
  button->SetFlat(true);
  return button;
}

static TLabel3D* NewLabel3D(TFormTikoDaub* form, TWinControl* parent, const char* name, TRect bounds,
                            const std::string& caption, int fontHeight) {
  auto* label = new TLabel3D(form);
  label->Name = name;
  label->SetParent(parent);
  label->SetAutoSize(false);
  label->SetBoundsRect(bounds);
  label->SetTransparent(true);
  label->SetFont(TFont{"Comic Sans MS", fontHeight, clYellow, 0});
  label->SetFontHighLight(clNone);
  label->SetFontShadow(clBlack);
  label->SetDisplacement(1);
  label->SetCaption(caption);
  return label;
}

static TStringHolder* NewStringHolder(TFormTikoDaub* form, const char* name) {
  auto* holder = new TStringHolder(form);
  holder->Name = name;
  return holder;
}

// ---- the design ----

void TFormTikoDaub::CreateDesign() {
  Name = "FormTikoDaub";
  SetBounds(0, 0, 792, 598);

  // The tile shared by the panels: wood grain, used as it is.
  FPatternHolder = new TPatternHolder(this);
  FPatternHolder->Name = "PatternHolder";
  TBitmap wood;
  if (LoadWoodResource(wood)) FPatternHolder->SetPattern(wood);
  FPatternHolder->SetColor(clNone);
  FPatternHolder->SetSubstColor(clNone);

  // The edge panels and the drawing area first, so that the controls placed on the panels find
  // them at their design sizes and anchor to those.
  FPanelCap = NewPanel(this, this, "PanelCap", Bounds(0, 0, 792, 26), alTop);
  FPanelCap->SetColor(clMaroon);  // the caption strip has no pattern
  FPanelTop = NewPanel(this, this, "PanelTop", Bounds(0, 26, 792, 58), alTop);
  FPanelLeft = NewPanel(this, this, "PanelLeft", Bounds(0, 84, 58, 504), alLeft);
  // The drawing area takes what the edge panels leave.
  FPaintBox = new TPaintBox(this);
  FPaintBox->Name = "PaintBox";
  FPaintBox->SetParent(this);
  FPaintBox->SetBoundsRect(Bounds(58, 84, 629, 504));
  FPaintBox->SetAlign(alClient);
  FPanelRight = NewPanel(this, this, "PanelRight", Bounds(687, 84, 105, 504), alRight);
  FPanelBottom = NewPanel(this, this, "PanelBottom", Bounds(0, 588, 792, 10), alBottom);
  for (TPatternPanel* panel : {FPanelTop, FPanelLeft, FPanelRight, FPanelBottom})
    panel->SetPatternHolder(FPatternHolder);

  // Caption strip.
  FLabel3DCap = NewLabel3D(this, FPanelCap, "Label3DCap", Bounds(8, 1, 255, 23), "Tiko Daub", -16);
  FLabel3D2 = NewLabel3D(this, FPanelCap, "Label3D2", Bounds(692, 5, 92, 15), "Shift+Esc -> Quit ", -11);
  FLabel3D2->SetAnchors(akTop | akRight);

  // Tool bar: the three commands, then the tools in their table's order, one group in which
  // exactly one is down.
  struct TCommandButton {
    TSpeedButton*& Button;
    const char* Name;
    const char* Glyph;
  };
  const TCommandButton commands[] = {
      {FBtnClear, "BtnClear", "GLYPH_CLEAR"},
      {FBtnClips, "BtnClips", "GLYPH_CLIPS"},
      {FBtnBmps, "BtnBmps", "GLYPH_BMPS"},
  };
  int left = ToolBarLeft;
  for (const TCommandButton& c : commands) {
    c.Button = NewButton(this, FPanelTop, c.Name, Bounds(left, 4, 50, 50));
    SetGlyph(*c.Button, c.Glyph, GlyphSize, GlyphSize);
    left += ToolBarPitch;
  }
  // Each tool of the table gets its button and its tool object.
  for (const TToolEntry& tool : ToolTable()) {
    TSpeedButton* button = NewButton(this, FPanelTop, tool.Name, Bounds(left, 4, 50, 50));
    button->GroupIndex = ToolGroup;
    SetGlyph(*button, tool.Glyph, GlyphSize, GlyphSize);
    FTools.push_back({tool, button, tool.Make()});
    left += ToolBarPitch;
  }
  ToolButton("BtnPen")->SetDown(true);
  FBtnUndo = NewButton(this, FPanelTop, "BtnUndo", Bounds(636, 3, 50, 50));
  FBtnUndo->SetAnchors(akTop | akRight);
  SetGlyph(*FBtnUndo, "GLYPH_UNDO", GlyphSize, GlyphSize);

  // Width buttons and mode toggles.
  struct TWidthButton {
    TSpeedButton*& Button;
    const char* Name;
    int Tag;
    int Top;
    int Height;
    const char* Glyph;
  };
  const TWidthButton widths[] = {
      {FBtnWidth2, "BtnWidth2", 2, 4, 24, "GLYPH_WIDTH2"},
      {FBtnWidth5, "BtnWidth5", 5, 32, 28, "GLYPH_WIDTH5"},
      {FBtnWidth10, "BtnWidth10", 10, 64, 32, "GLYPH_WIDTH10"},
      {FBtnWidth15, "BtnWidth15", 15, 100, 36, "GLYPH_WIDTH15"},
      {FBtnWidth20, "BtnWidth20", 20, 140, 40, "GLYPH_WIDTH20"},
      {FBtnWidth25, "BtnWidth25", 25, 184, 44, "GLYPH_WIDTH25"},
      {FBtnWidth40, "BtnWidth40", 40, 232, 48, "GLYPH_WIDTH40"},
      {FBtnWidth60, "BtnWidth60", 60, 284, 52, "GLYPH_WIDTH60"},
  };
  for (const TWidthButton& w : widths) {
    w.Button = NewButton(this, FPanelLeft, w.Name, Bounds(4, w.Top, 50, w.Height));
    w.Button->Tag = w.Tag;
    w.Button->GroupIndex = 2;
    // Each picture is 6 pixels less high than its button.
    SetGlyph(*w.Button, w.Glyph, WidthGlyphWidth, w.Height - 6);
  }
  FBtnWidth2->SetDown(true);
  struct TToggle {
    TSpeedButton*& Button;
    const char* Name;
    int Top;
    int GroupIndex;
    const char* Glyph;
  };
  const TToggle toggles[] = {
      {FBtnRainbow, "BtnRainbow", 344, 5, "GLYPH_RAINBOW"},
      {FBtnMultiPen, "BtnMultiPen", 396, 6, "GLYPH_MULTIPEN"},
      {FBtnBezier, "BtnBezier", 451, 9, "GLYPH_BEZIER"},
  };
  for (const TToggle& t : toggles) {
    t.Button = NewButton(this, FPanelLeft, t.Name, Bounds(4, t.Top, 50, 50));
    t.Button->GroupIndex = t.GroupIndex;
    t.Button->AllowAllUp = true;
    t.Button->SetAnchors(akLeft | akBottom);
    SetGlyph(*t.Button, t.Glyph, GlyphSize, GlyphSize);
  }

  // Colour palette.
  FPaintBoxColors = new TPaintBox(this);
  FPaintBoxColors->Name = "PaintBoxColors";
  FPaintBoxColors->SetParent(FPanelRight);
  FPaintBoxColors->SetBoundsRect(Bounds(2, 2, 100, 500));

  // Picture-menu images, one per row of the menu (GalleryRows.h): the menu's head, its two
  // commands, and a blank thumbnail per slot.
  FImageListPict = new TCustomImageList(this, ThumbWidth, ThumbHeight);
  FImageListPict->Name = "ImageListPict";
  FImageListPict->AllocBy = 8;
  AddMenuImage(*FImageListPict, "MENU_FLOPPY");
  AddMenuImage(*FImageListPict, "MENU_STORE");
  AddMenuImage(*FImageListPict, "MENU_NEW");
  for (int slot = 1; slot <= SlotCount; ++slot) AddBlankImage(*FImageListPict);

  // The gallery is made last of the controls, so that it lies above the panels it opens over.
  CreateSlideMenuPict();

  FSHClips = NewStringHolder(this, "SHClips");
  FSHClipsAux = NewStringHolder(this, "SHClipsAux");
  FSHBmps = NewStringHolder(this, "SHBmps");
  FSHBmpsAux = NewStringHolder(this, "SHBmpsAux");

  WireControlEvents();
}

// Every control event of the design bound to its handler.
void TFormTikoDaub::WireControlEvents() {
  auto click = [this](void (TFormTikoDaub::*handler)(TObject*)) {
    return [this, handler](TObject* sender) { (this->*handler)(sender); };
  };
  FBtnClear->OnClick = click(&TFormTikoDaub::BtnClearClick);
  FBtnClips->OnClick = click(&TFormTikoDaub::BtnClipsClick);
  FBtnBmps->OnClick = click(&TFormTikoDaub::BtnClipsClick);
  for (const TToolSlot& tool : FTools) tool.Button->OnClick = click(&TFormTikoDaub::ToolButtonClick);
  FBtnUndo->OnClick = click(&TFormTikoDaub::BtnUndoClick);
  for (TSpeedButton* width :
       {FBtnWidth2, FBtnWidth5, FBtnWidth10, FBtnWidth15, FBtnWidth20, FBtnWidth25, FBtnWidth40, FBtnWidth60})
    width->OnClick = click(&TFormTikoDaub::BtnWidth5Click);
  FBtnRainbow->OnClick = click(&TFormTikoDaub::BtnRainbowClick);
  FBtnMultiPen->OnClick = click(&TFormTikoDaub::BtnMultiPenClick);
  // BtnBezier has no handler: the curve mode is its Down state.

  FPaintBox->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBoxMouseDown(s, b, sh, x, y);
  };
  FPaintBox->OnMouseMove = [this](TObject* s, TShiftState sh, int x, int y) { PaintBoxMouseMove(s, sh, x, y); };
  FPaintBox->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBoxMouseUp(s, b, sh, x, y);
  };
  FPaintBox->OnPaint = click(&TFormTikoDaub::PaintBoxPaint);
  FPaintBoxColors->OnMouseDown = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) {
    PaintBoxColorsMouseDown(s, b, sh, x, y);
  };
  FPaintBoxColors->OnPaint = click(&TFormTikoDaub::PaintBoxColorsPaint);
}
