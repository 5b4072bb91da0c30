#pragma once
// The main window: the drawing area in the middle, the tool bar above it, the width buttons and
// mode toggles on its left, the colour palette on its right. It owns the drawing buffers and
// the drawing state that every tool shares.
//
// The class is split across files by concern:
//   FTikoDaub_Design.cpp    the controls and their settings (the window's design)
//   FTikoDaub.cpp           creation, showing, closing, keys, repainting the drawing area
//   FTikoDaub_ToolTable.cpp the tool table: each tool's button, cursor, set-up, tool object and sound
//   FTikoDaub_Tools.cpp     the tools made from the table, width and toggle buttons, paint context
//   FTikoDaub_Cursors.cpp   the tool cursors, made from the table's cursor arts
//   FTikoDaub_Gestures.cpp  the mouse on the drawing area forwarded to the tool, undo snapshot
//   FTikoDaub_Palette.cpp   the colour palette
//   FTikoDaub_Undo.cpp      undo and clear
//   FTikoDaub_Store.cpp     the drawing's file and the slot thumbnails, through the picture store
//   FTikoDaub_Gallery.cpp   the picture gallery: the commands of the picture-slot menu
//   FTikoDaub_Keep.cpp      never losing a drawing: saving in the background, unreadable pictures kept
//   FTikoDaub_Clips.cpp     the clip-art and background lists, the chooser's pages, the choice
//   FTikoDaub_Sound.cpp     the sounds of the gestures and the commands
#include <array>
#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pictures/FClips.h"
#include "pictures/PictureStore.h"
#include "platform/audio/SoundKinds.h"
#include "platform/graphics/Canvas.h"
#include "platform/ui/CustomImageList.h"
#include "platform/ui/Form.h"
#include "workspace/tools/PaintContext.h"

class TBitmap;
class TPicture;
class TSlideMenu;
class TSpeedButton;
class TPaintBox;
class TPatternPanel;
class TPatternHolder;
class TLabel3D;
class TStringHolder;
class TAutoSave;
class TTimer;
class TCellPictures;
enum class TCellFit;

class TFormTikoDaub : public TForm, public TChooserPages {
 public:
  explicit TFormTikoDaub(TComponent* AOwner);
  ~TFormTikoDaub() override;

  // ---- the window's design, owned as components of the form: read only ----
  TPatternPanel* PanelCap() const { return FPanelCap; }
  TLabel3D* Label3D2() const { return FLabel3D2; }
  TPatternPanel* PanelTop() const { return FPanelTop; }
  TSpeedButton* BtnClear() const { return FBtnClear; }
  TSpeedButton* BtnClips() const { return FBtnClips; }
  TSpeedButton* BtnBmps() const { return FBtnBmps; }
  TSpeedButton* BtnUndo() const { return FBtnUndo; }
  TSpeedButton* BtnWidth2() const { return FBtnWidth2; }
  TSpeedButton* BtnWidth5() const { return FBtnWidth5; }
  TSpeedButton* BtnWidth10() const { return FBtnWidth10; }
  TSpeedButton* BtnWidth15() const { return FBtnWidth15; }
  TSpeedButton* BtnWidth20() const { return FBtnWidth20; }
  TSpeedButton* BtnWidth25() const { return FBtnWidth25; }
  TSpeedButton* BtnWidth40() const { return FBtnWidth40; }
  TSpeedButton* BtnWidth60() const { return FBtnWidth60; }
  TSpeedButton* BtnRainbow() const { return FBtnRainbow; }
  TSpeedButton* BtnMultiPen() const { return FBtnMultiPen; }
  TSpeedButton* BtnBezier() const { return FBtnBezier; }
  TPaintBox* PaintBox() const { return FPaintBox; }
  TPatternPanel* PanelRight() const { return FPanelRight; }
  TPaintBox* PaintBoxColors() const { return FPaintBoxColors; }
  TPatternPanel* PanelBottom() const { return FPanelBottom; }
  TPatternHolder* PatternHolder() const { return FPatternHolder; }
  TCustomImageList* ImageListPict() const { return FImageListPict; }
  TSlideMenu* SlideMenuPict() const { return FSlideMenuPict; }  // the picture gallery, top right
  TStringHolder* SHClips() const { return FSHClips; }
  TStringHolder* SHClipsAux() const { return FSHClipsAux; }
  TStringHolder* SHBmps() const { return FSHBmps; }
  TStringHolder* SHBmpsAux() const { return FSHBmpsAux; }

  // ---- the drawing buffers, owned by the form: read only ----
  TBitmap* DrawBitmap() const { return FDrawBitmap.get(); }
  TBitmap* UndoBitmap() const { return FUndoBitmap.get(); }
  TBitmap* ThumbBitmap() const { return FThumbBitmap.get(); }
  // The program folder's pictures: the drawing's file, the gallery's slots, the album.
  TPictureStore* PictureStore() const { return FStore.get(); }
  // Makes the chooser's cell pictures, on worker threads where there are processors for them.
  TCellPictures* CellPictures() const { return FCellPictures.get(); }

  // The button of the tool of a button name (the names are the tool table's).
  TSpeedButton* ToolButton(std::string_view Name) const;
  // Takes the undo copy of the drawing, as every press on the drawing area does.
  void SaveUndo();

  // ---- picture files and slot thumbnails, through the picture store ----
  void LoadDrawing(const std::string& Name);
  // The drawing and its undo copy white at their size, as the start needs them before it loads
  // the working picture; the creation only sizes them.
  void BlankStartDrawing();
  // Shows the slot thumbnails kept on disk; one that does not belong to its slot's picture (or
  // is missing) is made again from the picture and written.
  void LoadSlotThumbnails();
  // Writes the thumbnails of all slots, or of one, as the picture menu shows them, each marked
  // as belonging to its slot's picture file as that file is now.
  void SaveSlotThumbnails();
  void SaveSlotThumbnail(int Slot);
  void LoadFittedPicture(const std::string& FileName, TBitmap& Bitmap, bool CopyPixels);

  // ---- the picture gallery (the picture-slot menu) ----
  static constexpr int SlotCount = GallerySlotCount;
  void SlideMenuPictButtonClick(TObject* Sender, int BtnIndex);
  void StoreIntoCurrentSlot();
  void StoreAsNewPicture();
  void OpenSlot(int Slot);

  // ---- never losing a drawing ----
  // The working picture, read at start and written at close and in the background.
  static constexpr const char* WorkingPictureName = WorkingPictureFileName;
  // Saves the working picture in the background while the child draws.
  TAutoSave* AutoSave() const { return FAutoSave.get(); }
  // The drawing changes (a gesture goes on) / a gesture or command that changed it is over.
  void DrawingChanging();
  void DrawingChanged();
  // Writes the working picture and the slot thumbnails before the program ends, however it ends:
  // closed (Shift+Esc, or a signal that closes the window) or the display gone. Once only, and
  // only after the drawing was loaded, so that a blank sheet never replaces the last drawing.
  void KeepDrawingAtExit();
  // A file system that stops answering (a network share) holds the exit save no longer than
  // this; the drawing then goes to the fallback folder.
  static constexpr unsigned ExitSaveDeadlineMs = 5000;
  // When the exit save failed (or did not answer, stalled): saves the drawing into the private
  // fallback folder if it can, and says on standard error where it is (or that it could not be
  // kept).
  void KeepDrawingElsewhere(bool stalled);
  // Whether the exit save failed; the program then ends with a non-zero status.
  static bool ExitSaveFailed() { return FExitSaveFailed; }
  // Whether the program folder did not answer the exit save: nothing more is asked of it.
  static bool ProgramFolderStalled() { return FProgramFolderStalled; }

  // ---- clip art and backgrounds ----
  void ScanPictureFolders();
  // Starts making the cells of the first clip and background pages while the start-up goes on.
  void RequestFirstPages();
  // Each starts one more page (a page already being built of the kind, the new one follows it)
  // and returns at once: the page fills as its cells are made on worker threads.
  bool BuildNextClipPage() override;
  bool BuildNextBackgroundPage() override;
  TPatternHolder* ChooserPattern() override;
  void PageShown(bool Backgrounds, int Page) override;
  // Pages of each kind held in memory at most; pages let go are built again when shown.
  static constexpr int HeldChooserPages = 6;
  // Waits (up to the cells' patience each) until no page is being built: for what must see
  // whole pages, such as tests and measurements.
  void FinishPageBuilds();
  // Makes the picture of a file (none for an empty name) the new drawing, fitted and centred.
  void ApplyChosenPicture(const std::string& FileName);

 private:
  // ---- the shared drawing state ----
  TColor CurrentColor = clBlack;
  TPoint PaletteCell;
  int CurrentSlot = 1;

  // One gesture on the drawing area, from the press to the release: the button that started
  // it and where the mouse was last seen, the point a stroke last reached (for shapes and
  // clicks, the press), and whether the right button paints. What a tool keeps during its
  // gesture (a shape's band, a curve's points) is the tool's own.
  struct TGesture {
    std::optional<TMouseButton> Button;
    TPoint Point;
    TPoint LastPoint{-1, -1};
    bool RightButton = false;
  };
  // ---- window events ----
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void FormDestroy(TObject* Sender);
  void FormKeyDown(TObject* Sender, std::uint16_t& Key, TShiftState Shift);
  void PaintBoxPaint(TObject* Sender);

  // ---- tools ----
  // The width every tool that takes the chosen width draws with (the eraser has its own).
  int PenWidth() const { return FWidthTag * kPenWidthPerTag; }
  // The cursor the tool of a button name shows at the chosen width.
  TCursor ToolCursor(std::string_view Name) const;
  // A tool button's click: the tool's cursor shown, the toggles it offers shown.
  void ToolButtonClick(TObject* Sender);
  void BtnWidth5Click(TObject* Sender);
  void BtnRainbowClick(TObject* Sender);
  void BtnMultiPenClick(TObject* Sender);
  void PaintBoxMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void PaintBoxMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void PaintBoxMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- palette ----
  void PaintBoxColorsPaint(TObject* Sender);
  void PaintBoxColorsMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- undo and clear ----
  void BtnUndoClick(TObject* Sender);
  void BtnClearClick(TObject* Sender);
  void SwapUndo();
  void ClearDrawing();

  // What the start shows from files: the drawing, the slot thumbnails, the chooser's first pages.
  void LoadStartPictures();
  // Whether pages are being built.
  bool PageBuildsPending() const {
    return !FPageBuilds.empty() || !FWaitingClipPages.empty() || !FWaitingBmpPages.empty();
  }
  void BtnClipsClick(TObject* Sender);
  static inline bool FExitSaveFailed = false;
  static inline bool FProgramFolderStalled = false;

  // ---- the window's design (CreateDesign) ----
  TPatternPanel* FPanelCap = nullptr;
  TLabel3D* FLabel3DCap = nullptr;
  TLabel3D* FLabel3D2 = nullptr;
  TPatternPanel* FPanelTop = nullptr;
  TSpeedButton* FBtnClear = nullptr;
  TSpeedButton* FBtnClips = nullptr;
  TSpeedButton* FBtnBmps = nullptr;
  TSpeedButton* FBtnUndo = nullptr;
  TPatternPanel* FPanelLeft = nullptr;
  TSpeedButton* FBtnWidth2 = nullptr;
  TSpeedButton* FBtnWidth5 = nullptr;
  TSpeedButton* FBtnWidth10 = nullptr;
  TSpeedButton* FBtnWidth15 = nullptr;
  TSpeedButton* FBtnWidth20 = nullptr;
  TSpeedButton* FBtnWidth25 = nullptr;
  TSpeedButton* FBtnWidth40 = nullptr;
  TSpeedButton* FBtnWidth60 = nullptr;
  TSpeedButton* FBtnRainbow = nullptr;
  TSpeedButton* FBtnMultiPen = nullptr;
  TSpeedButton* FBtnBezier = nullptr;
  TPaintBox* FPaintBox = nullptr;
  TPatternPanel* FPanelRight = nullptr;
  TPaintBox* FPaintBoxColors = nullptr;
  TPatternPanel* FPanelBottom = nullptr;
  TPatternHolder* FPatternHolder = nullptr;
  TCustomImageList* FImageListPict = nullptr;
  TSlideMenu* FSlideMenuPict = nullptr;
  TStringHolder* FSHClips = nullptr;
  TStringHolder* FSHClipsAux = nullptr;
  TStringHolder* FSHBmps = nullptr;
  TStringHolder* FSHBmpsAux = nullptr;
  // ---- the drawing buffers ----
  std::unique_ptr<TBitmap> FDrawBitmap;
  std::unique_ptr<TBitmap> FUndoBitmap;
  std::unique_ptr<TBitmap> FLoadBitmap;
  std::unique_ptr<TBitmap> FThumbWorkBitmap;
  std::unique_ptr<TBitmap> FThumbBitmap;
  std::unique_ptr<TPicture> FLoadPicture;
  std::unique_ptr<TCellPictures> FCellPictures;
  std::unique_ptr<TAutoSave> FAutoSave;
  std::unique_ptr<TPictureStore> FStore;
  TGesture FGesture;
  // The tests read and set what the window keeps to itself through their fixture.
  friend class TMainWindowTest;

  bool FDrawingLoaded = false;   // shown with its picture loaded, until kept at exit
  bool FDrawingBlanked = false;  // the drawing and its undo copy made white once
  void CreateDesign();
  void CreateSlideMenuPict();
  // ---- gallery helpers ----
  // Opens a slot picture as the drawing, keeping the drawing that was on screen as the undo
  // copy; false, with nothing changed, when the file is missing or does not load.
  bool OpenSlotDrawing(const std::string& Name);
  // CurrentSlot := Slot, with the menu's check mark on that slot's row and on no other.
  void MarkCurrentSlot(int Slot);
  // Has the menu show changed thumbnails and marks.
  void ShowGalleryChanges();
  void WireControlEvents();
  void UpdateToggles();
  // ---- the chooser's pages, built as their cells are made ----
  // A page being filled: its files placed in order, each into the next free cell, as their cells
  // are made (on a page built again after it was let go, each into the cell it had).
  struct TPageBuild {
    bool Backgrounds = false;
    int Page = 0;
    bool Again = false;                               // built again: the lists stay as they are
    std::deque<std::pair<std::string, int>> Waiting;  // asked for, in order: file, cell when built again
    std::deque<std::string> Rest;                     // a background folder's files not asked for yet
    int Cell = 0;                                     // the next free cell
  };
  std::vector<TPageBuild> FPageBuilds;
  std::deque<int> FWaitingClipPages;  // pages asked for while one of the kind was being built
  std::deque<int> FWaitingBmpPages;
  std::deque<int> FShownClipPages;  // pages held, the one shown last at the front
  std::deque<int> FShownBmpPages;
  TTimer* FPageBuildTimer = nullptr;  // polls while pages are built, for cells that never come
  std::atomic<bool> FAdvancePosted{false};
  bool Building(bool Backgrounds) const;  // a page of the kind is being built (not again)
  int GroupsLeft() const;                 // background folders not yet on a page
  void StartClipPage(int Page);
  void StartBackgroundPage(int Page);
  void BuildPageAgain(bool Backgrounds, int Page);
  // Has AdvancePageBuilds run at the loop's next turn (once, however often it is asked).
  void PostAdvance();
  // Gives a page let go a blank picture again, for its build to fill.
  void HoldPage(bool Backgrounds, int Page);
  // Adds a blank page of the kind and returns its number; its build fills it.
  int AddBlankPage(bool Backgrounds);
  // Asks for as many more files as the page has free cells (clips drawn from the pool at random).
  void RequestMoreCells(TPageBuild& Build);
  // Places the cells made so far, finishes pages with nothing left to wait for and starts the
  // pages asked for meanwhile; the chooser is told of every page that changed.
  void AdvancePageBuilds();
  // Places what has been made of one build; true when it changed its page.
  bool PlaceMadeCells(TPageBuild& Build);
  void FinishPage(TPageBuild& Build);
  void PlaceOnPage(const TBitmap& CellPicture, bool Backgrounds, int Page, int Cell);
  // Keeps at most HeldChooserPages pages of the kind, letting go the ones shown longest ago.
  void LetOldPagesGo(bool Backgrounds);
  // Puts a background folder's pictures, which its page had no room for, back at the head of
  // the groups left, so that the next page goes on with them.
  void ContinueBackgroundGroup(const std::deque<std::string>& Rest);

  // ---- tools: the tool table's buttons and objects (FTikoDaub_Tool.h) ----
  struct TToolSlot;
  std::vector<TToolSlot> FTools;
  void LoadToolCursors();
  // The tool whose button is down, the one of a button, the one of a button name.
  TToolSlot& CurrentTool();
  const TToolSlot& CurrentTool() const;
  const TToolSlot& ToolOf(const TObject* Button) const;
  const TToolSlot& ToolNamed(std::string_view Name) const;
  TCursor ToolCursor(const TToolSlot& Tool) const;
  // The width a tool draws with.
  int ToolPenWidth(const TToolSlot& Tool) const;
  // The modes, read from their buttons: the eraser chosen, rainbow colours, multi-pen, curves.
  bool Erasing() const;
  bool RainbowOn() const;
  bool MultiPenOn() const;
  bool CurveOn() const;
  // What a tool's gesture paints with now: the drawing and the screen, the chosen colour, the
  // gesture's button, the tool's width and the modes it offers.
  TPaintContext PaintContext(const TToolSlot& Tool);
  void SetUpTool(const TToolSlot& Tool);
  // The width of a width button's tag chosen: the pen width and the width cursors.
  void ChooseWidth(int Tag);
  // A width button's tag times this is the pen width; the second button's is chosen at start.
  static constexpr int kPenWidthPerTag = 3;
  static constexpr int kDefaultWidthTag = 2;
  // The eraser paints white with a pen of its own width, whatever width is chosen.
  static constexpr int kEraserWidth = 90;
  // The chosen width button's tag; the pen width follows from it.
  int FWidthTag = kDefaultWidthTag;
  // The two sources of rainbow colours, carried from gesture to gesture.
  TRainbow FRainbow;
  // Whether a press starts a gesture; ends a gesture whose release was lost.
  bool BeginGesture(TMouseButton Button, TShiftState Shift, int X, int Y);

  // ---- sounds (nothing when the program is silent) ----
  // Where a point of a control is across the screen: 0 the left edge, 1 the right.
  static float PanAt(const TControl& Control, int X);
  // The gesture on the drawing area: the tool's sound started at the press, fed each move (the
  // distance moved, or the shape's size), ended at the release.
  void StartGestureSound(const TToolSlot& Tool, int X);
  void MoveGestureSound(int X, int Y);
  void EndGestureSound(int X);
  // A command's cue, panned to the middle of the control it came from.
  static void PlayCue(TCue Cue, const TControl& From, float Value = 0);
  // The pan of the drawing area's X during a gesture: Left + X * PerPixel.
  struct TLinearPan {
    float Left = 0.5f;
    float PerPixel = 0;
    float At(int X) const { return Left + static_cast<float>(X) * PerPixel; }
  };
  TLinearPan FSoundPan;
};

extern TFormTikoDaub* FormTikoDaub;
