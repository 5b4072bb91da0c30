#include "pictures/FClips.h"

#include <string_view>

#include "controls/decor/PatternHolder.h"
#include "controls/decor/PatternPanel.h"
#include "platform/graphics/ImageList.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "resources/ResourcePicture.h"

TFormClips* FormClips = nullptr;

namespace {

constexpr int FormWidth = 720;
constexpr int FormHeight = 520;
constexpr int GridLeft = 10;
constexpr int GridTop = 10;
constexpr int PagingGlyph = 56;
// The build at opening waits this long, so that the chooser is seen before the work starts.
constexpr unsigned OpeningBuildDelay = 50;

// A button picture of the program at its drawing size; the button still pages without it.
void SetPagingGlyph(TSpeedButton& button, std::string_view name) {
  TBitmap glyph;
  if (RenderResourcePicture(name, PagingGlyph, PagingGlyph, glyph)) button.SetGlyph(glyph);
}

}  // namespace

TFormClips::TFormClips(TComponent* AOwner) : TForm(AOwner) {
  ImageListClip = std::make_unique<TImageList>(ChooserPageWidth, ChooserPageHeight);
  ImageListBmp = std::make_unique<TImageList>(ChooserPageWidth, ChooserPageHeight);
  CreateDesign();
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
}

TFormClips::~TFormClips() {
  if (Application) Application->RemovePosted(this);
}

TPatternPanel* TFormClips::NewPatternPanel(const char* name, TWinControl* parent) {
  auto* panel = new TPatternPanel(this);
  panel->Name = name;
  panel->SetParent(parent);
  return panel;
}

TSpeedButton* TFormClips::NewPagingButton(const char* name, TPatternPanel* parent, const char* glyph) {
  auto* button = new TSpeedButton(this);
  button->Name = name;
  button->SetParent(parent);
  button->SetBounds(14, 12, 72, 72);
  button->SetFlat(true);
  SetPagingGlyph(*button, glyph);
  return button;
}

void TFormClips::CreateDesign() {
  Name = "FormClips";
  BorderStyle = bsNone;
  Position = poScreenCenter;
  Scaled = false;
  SetCaption("FormClips");
  SetBounds(0, 0, FormWidth, FormHeight);

  // A lowered frame around the grid; its client area begins at 10, 10.
  PanelClient = NewPatternPanel("PanelClient", this);
  PanelClient->SetBevelInner(bvLowered);
  PanelClient->SetBorderWidth(8);
  PanelClient->SetAlign(alClient);

  PaintBox = new TPaintBox(this);
  PaintBox->Name = "PaintBox";
  PaintBox->SetParent(PanelClient);
  PaintBox->SetBounds(GridLeft, GridTop, ChooserPageWidth, ChooserPageHeight);
  PaintBox->OnPaint = [this](TObject* sender) { PaintBoxPaint(sender); };
  PaintBox->OnMouseDown = [this](TObject* sender, TMouseButton button, TShiftState shift, int x, int y) {
    PaintBoxMouseDown(sender, button, shift, x, y);
  };
  PaintBox->OnClick = [this](TObject* sender) { PaintBoxClick(sender); };

  // The paging buttons cover the first and the last cell of the grid.
  PatternPanel1 = NewPatternPanel("PatternPanel1", PanelClient);
  PatternPanel1->SetBounds(GridLeft, GridTop, ChooserCell, ChooserPicture);
  SpeedButton1 = NewPagingButton("SpeedButton1", PatternPanel1, "GLYPH_PRIOR");
  SpeedButton1->OnClick = [this](TObject* sender) { BtnPriorClick(sender); };

  PanelTop = NewPatternPanel("PanelTop", this);
  PanelTop->SetBounds(GridLeft + ChooserPageWidth - ChooserCell, GridTop + ChooserPageHeight - ChooserPicture,
                      ChooserCell, ChooserPicture);
  SpeedButton4 = NewPagingButton("SpeedButton4", PanelTop, "GLYPH_NEXT");
  SpeedButton4->OnClick = [this](TObject* sender) { BtnNextClick(sender); };

  Timer = new TTimer(this);
  Timer->Name = "Timer";
  Timer->SetEnabled(false);
  Timer->SetInterval(OpeningBuildDelay);
  Timer->OnTimer = [this](TObject* sender) { TimerTimer(sender); };
}

void TFormClips::SetPages(TChooserPages* value) {
  FPages = value;
  if (auto* component = dynamic_cast<TComponent*>(value)) component->FreeNotification(this);
  TPatternHolder* pattern = value ? value->ChooserPattern() : nullptr;
  for (TPatternPanel* panel : {PanelClient, PatternPanel1, PanelTop}) panel->SetPatternHolder(pattern);
}

void TFormClips::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation == opRemove && FPages && dynamic_cast<TChooserPages*>(AComponent) == FPages) FPages = nullptr;
}

bool TFormClips::IsPagingCell(int column, int row) {
  return (column == 0 && row == 0) || (column == ChooserColumns - 1 && row == ChooserRows - 1);
}

std::optional<int> TFormClips::Choose(bool Backgrounds) {
  FShowBmps = Backgrounds;
  // The chosen cell counts only when the chooser closed through a press on it: closed any other
  // way, the index kept from an earlier opening is no choice.
  if (ShowModal() != mrOk || FChosenIndex < 0) return std::nullopt;
  return FChosenIndex;
}

int& TFormClips::Page() { return FShowBmps ? FBmpPage : FClipPage; }

void TFormClips::BuildNextPage(bool Backgrounds) {
  if (!FPages) return;
  if (Backgrounds)
    FPages->BuildNextBackgroundPage();
  else
    FPages->BuildNextClipPage();
}

void TFormClips::PostNextPageBuild() {
  if (FPendingBuild) return;
  FPendingBuild = FShowBmps ? TPendingBuild::Backgrounds : TPendingBuild::Clips;
  Application->Post([this] { FinishPendingBuild(); }, this);
}

void TFormClips::FinishPendingBuild() {
  if (!FPendingBuild) return;
  const bool backgrounds = *FPendingBuild == TPendingBuild::Backgrounds;
  FPendingBuild.reset();
  BuildNextPage(backgrounds);
}

void TFormClips::DrawPage() {
  if (FPages) FPages->PageShown(FShowBmps, Page());
  ShownPages().Draw(PaintBox->Canvas(), 0, 0, Page());
}

void TFormClips::PageChanged(bool Backgrounds, int Page) {
  if (Backgrounds != FShowBmps || Page != this->Page() || !PaintBox->Showing()) return;
  ShownPages().Draw(PaintBox->Canvas(), 0, 0, Page);
}

void TFormClips::FormCreate(TObject*) {
  FClipPage = 0;
  FBmpPage = 0;
}

void TFormClips::FormActivate(TObject*) { Timer->SetEnabled(true); }

void TFormClips::TimerTimer(TObject*) {
  Timer->SetEnabled(false);
  const int before = ShownPages().Count();
  BuildNextPage(FShowBmps);
  // A chooser opened before any page of its kind existed shows the first one once it is there.
  if (Page() >= before && Page() < ShownPages().Count()) DrawPage();
}

void TFormClips::PaintBoxPaint(TObject*) {
  // Without a page nothing is drawn and the panel's pattern shows through.
  if (Page() < ShownPages().Count()) DrawPage();
}

void TFormClips::PaintBoxMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  FPressOnPaging = false;
  if (Button == mbRight) {
    FChosenIndex = -1;
    Close();
    return;
  }
  const int column = X / ChooserCell;
  const int row = Y / ChooserCell;
  // The paging buttons' panels leave a strip of their cells uncovered; a press there belongs to
  // no picture (its number would be one of another page), so it neither chooses nor closes.
  if (IsPagingCell(column, row)) {
    FPressOnPaging = true;
    return;
  }
  // The cell under the press; the left click that follows closes the chooser.
  FChosenIndex = row * ChooserColumns + Page() * ChooserPageCells + column - 1;
}

// Closing through a press on a picture of the grid is the one way the chooser closes with a
// choice; every other way (a right press, the window system's close) ends it cancelled.
void TFormClips::PaintBoxClick(TObject*) {
  if (FPressOnPaging) return;
  SetModalResult(mrOk);
}

void TFormClips::BtnPriorClick(TObject*) {
  // A page still to be built is there before the pages turn, as if it had been built at once.
  FinishPendingBuild();
  int& page = Page();
  if (page > 0) {
    --page;
    DrawPage();
  } else if (ShownPages().Count() > 0) {
    page = ShownPages().Count() - 1;
    DrawPage();
  }
}

void TFormClips::BtnNextClick(TObject*) {
  FinishPendingBuild();
  int& page = Page();
  if (page < ShownPages().Count() - 1) {
    ++page;
    DrawPage();
  } else if (ShownPages().Count() > 0) {
    page = 0;
    DrawPage();
  }
  // One page ahead of the user, built once the page turned to is on the screen.
  PostNextPageBuild();
}
