// The main window's life: its settings, creation of the drawing buffers, the defaults set when it
// is shown, saving on close, the keyboard rule and the repainting of the drawing area.
#include "workspace/FTikoDaub.h"

#include <exception>
#include <iostream>
#include <string>

#include "controls/decor/PatternPanel.h"
#include "pictures/AlbumPlace.h"
#include "pictures/CellPictures.h"
#include "pictures/FSplit.h"
#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "pictures/Util.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/system/ProgramFolder.h"
#include "platform/system/ProgramFolderChoice.h"
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Timer.h"
#include "workspace/AutoSave.h"
#include "workspace/FTikoDaub_Tool.h"

TFormTikoDaub* FormTikoDaub = nullptr;

namespace {

// The whole bitmap white, as a bitmap grown from nothing is; its canvas keeps its brush and
// records no change, since nothing has been drawn.
void PaintWhite(TBitmap& bitmap) {
  TCanvas& canvas = bitmap.Canvas();
  const TBrush brush = canvas.Brush;
  canvas.Brush = TBrush{.Color = clWhite, .Style = bsSolid};
  canvas.FillRect(bitmap.BoundsRect());
  canvas.Brush = brush;
  canvas.TakeChanged();
}

}  // namespace

TFormTikoDaub::TFormTikoDaub(TComponent* AOwner) : TForm(AOwner) {
  CreateDesign();
  BorderStyle = bsNone;
  WindowState = wsMaximized;
  Scaled = false;
  // Locked until the splash window closes and enables it.
  SetEnabled(false);
  SetCaption("Tiko Daub");
  SetColor(clBtnFace);
  SetFont(TFont{"Bauhaus Md BT", -16, clNavy, 0});
  OnCreate = [this](TObject* sender) { FormCreate(sender); };
  OnShow = [this](TObject* sender) { FormShow(sender); };
  OnClose = [this](TObject* sender, TCloseAction& action) { FormClose(sender, action); };
  OnDestroy = [this](TObject* sender) { FormDestroy(sender); };
  OnKeyDown = [this](TObject* sender, std::uint16_t& key, TShiftState shift) { FormKeyDown(sender, key, shift); };
  // Only Shift+Esc ends the program: a close box, Alt+F4 or a task bar's close do nothing.
  OnSystemCloseQuery = [](TObject*, bool& canClose) { canClose = false; };
}

TFormTikoDaub::~TFormTikoDaub() = default;

void TFormTikoDaub::FormCreate(TObject*) {
  FDrawBitmap = std::make_unique<TBitmap>();
  FUndoBitmap = std::make_unique<TBitmap>();
  FLoadBitmap = std::make_unique<TBitmap>();
  FThumbWorkBitmap = std::make_unique<TBitmap>();
  FThumbBitmap = std::make_unique<TBitmap>();
  MakeBlankThumbnail(*FThumbBitmap);
  FLoadPicture = std::make_unique<TPicture>();
  // Loading the first pages' pictures goes on beside the rest of the start-up.
  FCellPictures = std::make_unique<TCellPictures>(ChooserPicture, TCellPictures::DefaultWorkers());
  // Pages are built as their cells are made: a worker that made one has the loop place it.
  FCellPictures->SetOnMade([this] { PostAdvance(); });
  RequestFirstPages();

  LoadToolCursors();

  // The caption strip is not subtracted: the bitmaps are that much taller than the drawing area.
  // They are only sized here; painting them white, a pass over two screens of memory, is left to
  // the start's pictures, which run during the splash's second instead of before it.
  const int width = Screen->Width() - FPanelLeft->Width() - FPanelRight->Width();
  const int height = Screen->Height() - FPanelTop->Height() - FPanelBottom->Height();
  FDrawBitmap->SetSizeUnpainted(width, height);
  FUndoBitmap->SetSizeUnpainted(width, height);

  FStore = std::make_unique<TPictureStore>(ProgramFolder());
  FAutoSave = std::make_unique<TAutoSave>(*FDrawBitmap, [this] {
    return FStore->KeepUnreadablePicture(WorkingPictureName) ? FStore->Path(WorkingPictureName) : std::string();
  });
  FStore->OpenAlbum(AlbumFolder());

  FRainbow.Restart();
  CurrentSlot = 1;
}

void TFormTikoDaub::FormShow(TObject*) {
  FGesture.LastPoint = {-1, -1};
  CurrentColor = clBlack;
  PaletteCell = {0, 0};
  ChooseWidth(kDefaultWidthTag);
  FPaintBox->SetCursor(ToolCursor("BtnPen"));
  // A session that ends without asking takes the display with it; the drawing is kept first.
  Application->Backend().SetLostDisplayHandler([this] { KeepDrawingAtExit(); });
  // The pictures load during the splash's second rather than before it: the window stays locked
  // until the splash closes, and the loop runs posted work before due timers, so everything has
  // loaded by the time the window takes input, however long the loading takes.
  Application->Post([this] { LoadStartPictures(); }, this);
  if (FormSplit) FormSplit->Timer->SetEnabled(true);
}

void TFormTikoDaub::LoadStartPictures() {
  // The drawing first and the window painted with it once; the gallery and the chooser's first
  // pages follow, each repainting only its own small part. Nothing has read the drawing or its
  // undo copy before this: they become white, and the working picture, if any, replaces both.
  BlankStartDrawing();
  LoadDrawing(WorkingPictureName);
  FDrawingLoaded = true;
  Update();
  PresentPending();
  LoadSlotThumbnails();
  FStore->KeepLeftOutPictures();
  ScanPictureFolders();
  BuildNextClipPage();
  BuildNextBackgroundPage();
}

void TFormTikoDaub::BlankStartDrawing() {
  PaintWhite(*FDrawBitmap);
  PaintWhite(*FUndoBitmap);
  FDrawingBlanked = true;
}

// Closed before the start's pictures loaded (a signal during the splash), the loading is dropped
// and nothing is saved: the files stay as the last run left them, and the drawing blank.
void TFormTikoDaub::FormClose(TObject*, TCloseAction&) {
  Application->RemovePosted(this);
  if (!FDrawingBlanked) BlankStartDrawing();
  KeepDrawingAtExit();
}

void TFormTikoDaub::FormDestroy(TObject*) {
  FDrawingLoaded = false;
  // The cell workers first: once they are gone, nothing they posted is left to run.
  FCellPictures.reset();
  Application->RemovePosted(this);
  Application->Backend().SetLostDisplayHandler(nullptr);
  FAutoSave.reset();  // before the drawing it reads
  FStore.reset();
  FLoadPicture.reset();
  FThumbBitmap.reset();
  FThumbWorkBitmap.reset();
  FLoadBitmap.reset();
  FUndoBitmap.reset();
  FDrawBitmap.reset();
}

void TFormTikoDaub::FormKeyDown(TObject*, std::uint16_t& Key, TShiftState Shift) {
  // No menu key, no system close key: Alt and Ctrl combinations do nothing at all.
  if (Shift & (ssAlt | ssCtrl)) {
    Key = 0;
    return;
  }
  if (Key == VK_ESCAPE && (Shift & ssShift)) Close();
}

void TFormTikoDaub::PaintBoxPaint(TObject*) {
  // Bitmap pixel (x, y) shows at drawing-area pixel (x, y): the same rectangle on both sides.
  TCanvas& canvas = FPaintBox->Canvas();
  const TRect area = canvas.ClipRect();
  canvas.CopyRect(area, FDrawBitmap->Canvas(), area);
}
