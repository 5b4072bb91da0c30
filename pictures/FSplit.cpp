#include "pictures/FSplit.h"

#include "controls/decor/Label3D.h"
#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternPanel.h"
#include "controls/decor/PatternTiles.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Timer.h"
#include "resources/ResourcePicture.h"

TFormSplit* FormSplit = nullptr;

namespace {

constexpr int SplashWidth = 344;
constexpr int SplashHeight = 308;
constexpr int DrawingWidth = 313;
constexpr int DrawingHeight = 199;

// The letters sit side by side at different heights, each in its own colour. The places follow
// the letters' own widths (a narrow "i" takes less room than a "D"), with a small gap between the
// two words, and the title is centred on the window.
struct TLetter {
  const char* Name;
  const char* Caption;
  int Top;
  TColor Color;
  bool StartsWord;
};

constexpr TLetter TitleLetters[] = {
    {"Label3D", "T", -8, clNavy, false},    {"Label3D1", "i", 0, clTeal, false},
    {"Label3D3", "k", 4, clFuchsia, false}, {"Label3D2", "o", 20, clRed, false},
    {"Label3D4", "D", 28, clGreen, true},   {"Label3D7", "a", 24, clBlue, false},
    {"Label3D5", "u", 40, clMaroon, false}, {"Label3D6", "b", 28, clPurple, false},
};
constexpr int WordGap = 10;
constexpr int LetterHeight = 90;

// The width of a letter in font, with room for the copies moved one pixel either side.
int LetterWidth(const TFont& font, const char* letter) {
  TBitmap scratch;
  scratch.Canvas().Font = font;
  return scratch.Canvas().TextWidth(letter) + 2;
}

}  // namespace

TFormSplit::TFormSplit(TComponent* AOwner) : TForm(AOwner) {
  CreateDesign();
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
}

void TFormSplit::CreateDesign() {
  Name = "FormSplit";
  BorderStyle = bsNone;
  FormStyle = fsStayOnTop;
  Position = poScreenCenter;
  Scaled = false;
  SetCaption("FormSplit");
  SetFont(TFont{"Arial", -11, clWindowText, 0});
  SetBounds(0, 0, SplashWidth, SplashHeight);

  PatternHolder = new TPatternHolder(this);
  PatternHolder->Name = "PatternHolder";
  TBitmap wood;
  if (LoadWoodResource(wood)) PatternHolder->SetPattern(wood);

  PatternPanel = new TPatternPanel(this);
  PatternPanel->Name = "PatternPanel";
  PatternPanel->SetParent(this);
  PatternPanel->SetAlign(alClient);
  PatternPanel->SetCursor(crHourGlass);
  PatternPanel->SetPatternHolder(PatternHolder);

  Image = new TImage(this);
  Image->Name = "Image";
  Image->SetParent(PatternPanel);
  Image->SetBounds(16, 80, DrawingWidth, DrawingHeight);
  Image->SetCursor(crHourGlass);
  Image->SetCenter(true);
  Image->SetTransparent(true);
  Image->SetAutoSize(true);
  // Left empty when the program cannot draw it.
  LoadResourcePicture("SPLASH", DrawingWidth, DrawingHeight, Image->Picture());
  Image->PictureChanged();

  Label1 = new TLabel(this);
  Label1->Name = "Label1";
  Label1->SetParent(PatternPanel);
  Label1->SetAutoSize(false);
  Label1->SetBounds(36, 284, 274, 19);
  Label1->SetAlignment(taCenter);
  Label1->SetTransparent(true);
  Label1->SetCursor(crHourGlass);
  Label1->SetFont(TFont{"Comic Sans MS", -13, clMaroon, fsBold | fsItalic});
  Label1->SetCaption(ProgramVersionLine);

  CreateLetters();

  Timer = new TTimer(this);
  Timer->Name = "Timer";
  Timer->SetEnabled(false);
  Timer->SetInterval(1000);
  Timer->OnTimer = [this](TObject* sender) { TimerTimer(sender); };
}

void TFormSplit::CreateLetters() {
  std::size_t i = 0;
  for (const TLetter& letter : TitleLetters) {
    auto* label = new TLabel3D(this);
    label->Name = letter.Name;
    label->SetParent(PatternPanel);
    label->SetCursor(crHourGlass);
    label->SetAlignment(taCenter);
    label->SetLayout(tlBottom);
    label->SetTransparent(true);
    label->SetFont(TFont{"Comic Sans MS", -64, letter.Color, fsBold});
    label->SetFontHighLight(cl3DDkShadow);
    label->SetFontShadow(clWhite);
    label->SetDisplacement(1);
    label->SetCaption(letter.Caption);
    // As wide as its letter, 90 pixels high; placed once all are measured.
    label->SetAutoSize(false);
    label->SetBounds(0, letter.Top, LetterWidth(label->Font(), letter.Caption), LetterHeight);
    Letters[i++] = label;
  }
  PlaceLetters();
}

void TFormSplit::PlaceLetters() {
  int width = 0;
  for (std::size_t i = 0; i < Letters.size(); ++i)
    width += Letters[i]->Width() + (TitleLetters[i].StartsWord ? WordGap : 0);
  int left = (SplashWidth - width) / 2;
  for (std::size_t i = 0; i < Letters.size(); ++i) {
    if (TitleLetters[i].StartsWord) left += WordGap;
    Letters[i]->SetLeft(left);
    left += Letters[i]->Width();
  }
}

void TFormSplit::TimerTimer(TObject*) { Close(); }

void TFormSplit::FormClose(TObject*, TCloseAction& Action) {
  Application->ProcessMessages();
  Action = caFree;
  // The main window was created locked; it takes input from now on.
  if (TForm* main = Application->MainForm()) main->SetEnabled(true);
}
