// Clip art and backgrounds: the file lists scanned at start, the chooser's pages built one ahead
// of the user, and the chosen picture made the new drawing.
//
// A file that cannot be read while a page is built (a kind the loader does not know, a damaged
// file, a background that is not a BMP) takes no cell: it is dropped for the run and the next
// file takes its place, so every build finishes and adds its page. A background folder gives
// pages of at most 32 pictures each, as many as its pictures need, and no page mixes folders.
#include <charconv>
#include <exception>
#include <vector>

#include "pictures/CellPictures.h"
#include "pictures/FClips.h"
#include "pictures/PictureRules.h"
#include "pictures/PictureStore.h"
#include "pictures/Stringhl.h"
#include "pictures/Util.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/graphics/SharpStretch.h"
#include "platform/system/Files.h"
#include "platform/system/Random.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/Screen.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int BackgroundsPerPage = ChooserPageCells - 1;

// Shows the hourglass over every window while a page is built.
class THourGlass {
 public:
  THourGlass() { Screen->SetCursor(crHourGlass); }
  ~THourGlass() { Screen->SetCursor(crDefault); }
  THourGlass(const THourGlass&) = delete;
  THourGlass& operator=(const THourGlass&) = delete;
};

// Top-left corner of a cell's picture on the page.
TPoint CellOrigin(int cell) {
  const int gridCell = cell + 1;  // the first grid cell belongs to the previous-page button
  return {gridCell % ChooserColumns * ChooserCell, gridCell / ChooserColumns * ChooserCell};
}

// Blank white (its brush colour) at width x height, as emptying and growing it again leaves it.
// A bitmap of that size already is filled in place: fresh memory for a whole page costs more, in
// page faults, than building the page from ready cells.
void Blank(TBitmap& bitmap, int width, int height) {
  if (bitmap.Width() == width && bitmap.Height() == height) {
    bitmap.Canvas().FillRect(bitmap.BoundsRect());
    return;
  }
  bitmap.SetSize(0, 0);
  bitmap.SetSize(width, height);
}

// The file count that starts a background group; 0 for a line that is no count.
int GroupCount(const std::string& line) {
  int count = 0;
  const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), count);
  return error == std::errc() && end == line.data() + line.size() ? count : 0;
}

}  // namespace

TPatternHolder* TFormTikoDaub::ChooserPattern() { return FPatternHolder; }

void TFormTikoDaub::ScanPictureFolders() {
  const std::string bmps = InProgramFolder(BmpsFolderName);
  TStringList& folders = FSHClipsAux->Strings();
  ListFolders(bmps, "*.*", &folders);
  for (int i = 0; i < folders.Count(); ++i) {
    TStringList& files = FSHBmps->Strings();
    ListFiles(JoinPath(bmps, folders[i]), "*.*", &files);
    FSHBmpsAux->Strings().Add(std::to_string(files.Count()));
    FSHBmpsAux->Strings().AddStrings(files);
  }
  FSHBmps->Strings().Clear();
  ListFiles(InProgramFolder(ClipsFolderName), "*.*", &FSHClipsAux->Strings());
  FLoadBitmap = std::make_unique<TBitmap>(ChooserPicture, ChooserPicture);
  FThumbWorkBitmap->SetSize(ChooserPageWidth, ChooserPageHeight);
  FSHClips->Strings().Clear();
}

void TFormTikoDaub::RequestFirstPages() {
  // The folders are listed again by the scan; these lists only say which files to start on.
  // The first page's clips are drawn at random later: a pool of two pages at most is made whole,
  // and its second page is ready when the chooser first opens.
  TStringList clips;
  ListFiles(InProgramFolder(ClipsFolderName), "*.*", &clips);
  if (clips.Count() <= 2 * ChooserPageCells)
    FCellPictures->Request(std::vector<std::string>(clips.begin(), clips.end()), TCellFit::Stretch);
  // The background page's files go ahead of the clips: they are few and all of them are needed,
  // while the clip page moves its own draws to the front when it is built.
  const std::string bmps = InProgramFolder(BmpsFolderName);
  TStringList folders;
  ListFolders(bmps, "*.*", &folders);
  if (folders.Count() == 0) return;
  TStringList files;
  ListFiles(JoinPath(bmps, folders[0]), "*.*", &files);
  std::vector<std::string> backgrounds;
  for (const std::string& file : files)
    if (IsBmpFile(file) && static_cast<int>(backgrounds.size()) < BackgroundsPerPage) backgrounds.push_back(file);
  FCellPictures->Request(backgrounds, TCellFit::CopyPixels);
}

bool TFormTikoDaub::PlaceOnPage(const std::string& FileName, int Cell, TCellFit Fit) {
  std::unique_ptr<TBitmap> picture = FCellPictures->Take(FileName, Fit);
  if (!picture) return false;
  FLoadBitmap->Exchange(*picture);
  const TPoint at = CellOrigin(Cell);
  FThumbWorkBitmap->Canvas().CopyRect(Bounds(at.X, at.Y, ChooserPicture, ChooserPicture), FLoadBitmap->Canvas(),
                                      FLoadBitmap->BoundsRect());
  Blank(*FLoadBitmap, ChooserPicture, ChooserPicture);
  return true;
}

bool TFormTikoDaub::BuildNextClipPage() {
  TStringList& pool = FSHClipsAux->Strings();
  if (pool.Count() == 0 || !FormClips) return false;
  THourGlass hourglass;
  Blank(*FThumbWorkBitmap, ChooserPageWidth, ChooserPageHeight);
  Randomize();
  // Each clip is drawn from the pool at random and placed once. As many are drawn as cells are
  // left and all are started at once; a file that does not load makes way for one more draw, so
  // the draws and the page are those of drawing and loading one file at a time.
  for (int cell = 0; cell < ChooserPageCells && pool.Count() > 0;) {
    std::vector<std::string> drawn;
    for (int left = ChooserPageCells - cell; left > 0 && pool.Count() > 0; --left) {
      const int r = Random(pool.Count());
      drawn.push_back(pool[r]);
      pool.Delete(r);
    }
    FCellPictures->Request(drawn, TCellFit::Stretch);
    for (const std::string& file : drawn) {
      if (!PlaceOnPage(file, cell, TCellFit::Stretch)) continue;
      FSHClips->Strings().Add(file);
      ++cell;
    }
  }
  // The page is handed over whole; the next build blanks fresh memory.
  FormClips->ImageListClip->AddTaking(*FThumbWorkBitmap);
  return true;
}

bool TFormTikoDaub::BuildNextBackgroundPage() {
  TStringList& groups = FSHBmpsAux->Strings();
  if (groups.Count() == 0 || !FormClips) return false;
  THourGlass hourglass;
  Blank(*FThumbWorkBitmap, ChooserPageWidth, ChooserPageHeight);
  const int count = GroupCount(groups[0]);
  groups.Delete(0);
  std::vector<std::string> group;
  for (int i = 0; i < count && groups.Count() > 0; ++i) {
    group.push_back(groups[0]);
    groups.Delete(0);
  }
  // The page takes its group and owns exactly 33 entries, empty cells as empty strings. The BMP
  // files are started in batches of as many as cells are left and placed in order; those beyond
  // a full page go on to the next page.
  int cell = 0;
  std::size_t next = 0;
  while (next < group.size() && cell < BackgroundsPerPage) {
    std::vector<std::string> batch;
    for (; next < group.size() && static_cast<int>(batch.size()) < BackgroundsPerPage - cell; ++next) {
      if (!IsBmpFile(group[next])) continue;
      batch.push_back(group[next]);
    }
    FCellPictures->Request(batch, TCellFit::CopyPixels);
    for (const std::string& file : batch) {
      if (!PlaceOnPage(file, cell, TCellFit::CopyPixels)) continue;
      FSHBmps->Strings().Add(file);
      ++cell;
    }
  }
  for (; cell < ChooserPageCells; ++cell) FSHBmps->Strings().Add("");
  ContinueBackgroundGroup(group, next);
  FormClips->ImageListBmp->AddTaking(*FThumbWorkBitmap);
  return true;
}

void TFormTikoDaub::ContinueBackgroundGroup(const std::vector<std::string>& Group, std::size_t Next) {
  // The pictures of a folder that did not fit on its page come first in the groups left, as a
  // group of their own: the next background page goes on with the same folder.
  std::vector<std::string> rest;
  for (std::size_t i = Next; i < Group.size(); ++i)
    if (IsBmpFile(Group[i])) rest.push_back(Group[i]);
  if (rest.empty()) return;
  TStringList& groups = FSHBmpsAux->Strings();
  groups.Insert(0, std::to_string(rest.size()));
  for (std::size_t i = 0; i < rest.size(); ++i) groups.Insert(static_cast<int>(i) + 1, rest[i]);
}

void TFormTikoDaub::BtnClipsClick(TObject* Sender) {
  if (!FormClips) return;
  FormClips->ShowBmps = Sender == FBtnBmps;
  // The chosen cell counts only when the chooser closed through a press on it: closed any other
  // way, the index kept from an earlier opening would replace the drawing.
  if (FormClips->ShowModal() != mrOk) return;
  const int index = FormClips->ChosenIndex;
  const TStringList& list = (FormClips->ShowBmps ? FSHBmps : FSHClips)->Strings();
  if (index < 0 || index > list.Count() - 1) return;
  ApplyChosenPicture(list[index]);
}

void TFormTikoDaub::ApplyChosenPicture(const std::string& FileName) {
  // Loaded before anything changes: a file gone since the scan leaves the drawing as it was.
  if (!FileName.empty()) {
    try {
      FLoadPicture->LoadFromFile(FileName);
    } catch (const std::exception&) {
      return;
    }
  }
  KeepReplacedDrawing();
  // A choice made by mistake is one undo away.
  SaveUndo();
  ClearDrawing();
  // An empty background cell leaves the blank sheet.
  if (FileName.empty()) return;
  const TRect box{0, 0, FPaintBox->Width(), FPaintBox->Height()};
  SharpStretchDraw(*FDrawBitmap, FitAndCentre(box, FLoadPicture->Width(), FLoadPicture->Height()),
                   *FLoadPicture->Graphic());
  FPaintBox->Invalidate();
  NotePlacedPicture();
}
