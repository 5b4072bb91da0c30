#pragma once
// The chooser window: a page of up to 33 thumbnails of clip art or of backgrounds on a 7 x 5 grid,
// with a previous-page button in the top-left cell and a next-page button in the bottom-right
// cell. It is shown modally; a left press and release on the grid closes it with the pressed
// cell's list index (Choose answers with it), a right press closes it with no choice.
//
// Pages are pictures of their own, built one page ahead of the user by the main window, which
// holds the file lists and is handed to the chooser as its TChooserPages when the program starts:
// the chooser asks for one more page when it opens and at each next-page press, that one once the
// page turned to is on the screen. A page is there (blank) as soon as its build starts and fills
// cell by cell as its pictures are decoded on worker threads: the chooser shows a page as far as
// it is built, and is told (PageChanged) when more of it is there. The builder may let pages go
// to bound their memory; the chooser tells it which page it shows (PageShown), so that a page let
// go is built again.
#include <memory>
#include <optional>

#include "platform/ui/Form.h"

class TImageList;
class TPaintBox;
class TPatternHolder;
class TPatternPanel;
class TSpeedButton;
class TTimer;

// The side that holds the picture lists and builds the pages into the chooser's image lists.
// Each call builds one more page of its kind and returns false when no files were left for one.
class TChooserPages {
 public:
  virtual bool BuildNextClipPage() = 0;
  virtual bool BuildNextBackgroundPage() = 0;
  // The pattern tile the chooser's panels share with the main window; nullptr for none.
  virtual TPatternHolder* ChooserPattern() = 0;
  // The chooser shows (or is about to show) that page of its kind.
  virtual void PageShown(bool Backgrounds, int Page) = 0;

 protected:
  ~TChooserPages() = default;
};

// The grid of a page: 7 x 5 cells of 100 x 100; the picture of a cell fills the 96 x 96 square
// at its top-left corner. Cells are numbered 0 to 32 in reading order from column 1 of row 0; the
// first and the last cell of the grid belong to the paging buttons.
inline constexpr int ChooserColumns = 7;
inline constexpr int ChooserRows = 5;
inline constexpr int ChooserCell = 100;
inline constexpr int ChooserPicture = 96;
inline constexpr int ChooserPageWidth = ChooserColumns * ChooserCell;
inline constexpr int ChooserPageHeight = ChooserRows * ChooserCell;
inline constexpr int ChooserPageCells = 33;

class TFormClips : public TForm {
 public:
  // Shows no pages until it is given the side that builds them (SetPages), at start-up.
  explicit TFormClips(TComponent* AOwner);
  ~TFormClips() override;

  // Shows the chooser of backgrounds (true) or clip art (false) until it closes, and answers
  // with the list index of the picture chosen (page x 33 + cell); none when it closed without a
  // choice (a right press, or any other way than a press on a picture).
  std::optional<int> Choose(bool Backgrounds);

  bool ShowBmps() const { return FShowBmps; }  // backgrounds (true) or clip art (false) shown
  int ClipPage() const { return FClipPage; }   // the clip-art page shown
  int BmpPage() const { return FBmpPage; }     // the background page shown
  // The list index of the last press on a picture, -1 after a right press. Only presses on the
  // grid change it, so it keeps its value from one opening to the next.
  int ChosenIndex() const { return FChosenIndex; }

  TPatternPanel* PanelClient = nullptr;
  TPaintBox* PaintBox = nullptr;
  TPatternPanel* PatternPanel1 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;  // previous page
  TPatternPanel* PanelTop = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;  // next page
  std::unique_ptr<TImageList> ImageListClip;
  std::unique_ptr<TImageList> ImageListBmp;
  TTimer* Timer = nullptr;

  void FormCreate(TObject* Sender);
  void FormActivate(TObject* Sender);
  void TimerTimer(TObject* Sender);
  void PaintBoxPaint(TObject* Sender);
  void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBoxClick(TObject* Sender);
  void BtnPriorClick(TObject* Sender);
  void BtnNextClick(TObject* Sender);

  // More of a page of that kind has been built: drawn at once when it is the page shown.
  void PageChanged(bool Backgrounds, int Page);

  // Not owned; forgotten when it goes away.
  TChooserPages* Pages() const { return FPages; }
  void SetPages(TChooserPages* value);

 protected:
  void Notification(TComponent* AComponent, TOperation Operation) override;

 private:
  void CreateDesign();
  TPatternPanel* NewPatternPanel(const char* name, TWinControl* parent);
  TSpeedButton* NewPagingButton(const char* name, TPatternPanel* parent, const char* glyph);
  // The first and the last cell of the grid, which the paging buttons cover.
  static bool IsPagingCell(int column, int row);
  // The page number and the page list of the kind shown.
  int& Page();
  TImageList& ShownPages() { return FShowBmps ? *ImageListBmp : *ImageListClip; }
  // Builds one more page of backgrounds or of clip art, if anyone builds pages.
  void BuildNextPage(bool Backgrounds);
  // Has one more page of the kind shown built at the loop's next turn, once what the handler
  // drew is on the screen; a build already waiting is not doubled.
  void PostNextPageBuild();
  // Builds the page still waiting to be built, if any, now.
  void FinishPendingBuild();
  // Draws the page now shown straight onto the paint box.
  void DrawPage();

  TChooserPages* FPages = nullptr;
  bool FShowBmps = false;
  int FClipPage = 0;
  int FBmpPage = 0;
  int FChosenIndex = 0;
  // The tests set up pages and choices through their fixture.
  friend class TChooserTest;
  bool FPressOnPaging = false;  // the last press on the grid fell in a paging button's cell
  enum class TPendingBuild { Clips, Backgrounds };
  std::optional<TPendingBuild> FPendingBuild;  // a page build posted and not run yet
};

extern TFormClips* FormClips;
