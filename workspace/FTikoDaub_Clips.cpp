// Clip art and backgrounds: the file lists scanned at start, the chooser's pages built one ahead
// of the user, and the chosen picture made the new drawing.
//
// A file that cannot be read while a page is built (a kind the loader does not know, a damaged
// file, a background that is not a BMP) takes no cell: it is dropped for the run and the next
// file takes its place, so every build finishes and adds its page. A background folder gives
// pages of at most 32 pictures each, as many as its pictures need, and no page mixes folders.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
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
#include "platform/ui/Application.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "platform/ui/Timer.h"
#include "workspace/FTikoDaub.h"

namespace {

constexpr int BackgroundsPerPage = ChooserPageCells - 1;
// While pages are built, how often the cells are looked at even when no worker has told of one
// (a worker stuck in a file is given up after the cells' patience).
constexpr unsigned PageBuildPoll = 100;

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

int TFormTikoDaub::AddBlankPage(bool Backgrounds) {
  Blank(*FThumbWorkBitmap, ChooserPageWidth, ChooserPageHeight);
  // The page is handed over whole; the next page blanks fresh memory.
  TImageList& pages = Backgrounds ? *FormClips->ImageListBmp : *FormClips->ImageListClip;
  return pages.AddTaking(*FThumbWorkBitmap);
}

void TFormTikoDaub::HoldPage(bool Backgrounds, int Page) {
  TImageList& pages = Backgrounds ? *FormClips->ImageListBmp : *FormClips->ImageListClip;
  if (pages.Held(Page)) return;
  Blank(*FThumbWorkBitmap, ChooserPageWidth, ChooserPageHeight);
  pages.Replace(Page, *FThumbWorkBitmap);
}

bool TFormTikoDaub::BuildNextClipPage() {
  if (FSHClipsAux->Strings().Count() == 0 || !FormClips) return false;
  // One page of a kind at a time, so that the lists take the pages' files in page order; a page
  // asked for meanwhile is there (blank) at once and filled after, if the pool still fills it.
  if (Building(false)) {
    if (FSHClipsAux->Strings().Count() <= static_cast<int>(FWaitingClipPages.size()) * ChooserPageCells) return false;
    FWaitingClipPages.push_back(AddBlankPage(false));
    return true;
  }
  StartClipPage(AddBlankPage(false));
  return true;
}

bool TFormTikoDaub::BuildNextBackgroundPage() {
  if (FSHBmpsAux->Strings().Count() == 0 || !FormClips) return false;
  if (Building(true)) {
    if (GroupsLeft() <= static_cast<int>(FWaitingBmpPages.size())) return false;
    FWaitingBmpPages.push_back(AddBlankPage(true));
    return true;
  }
  StartBackgroundPage(AddBlankPage(true));
  return true;
}

int TFormTikoDaub::GroupsLeft() const {
  const TStringList& groups = FSHBmpsAux->Strings();
  int count = 0;
  for (int at = 0; at < groups.Count(); at += 1 + GroupCount(groups[at])) ++count;
  return count;
}

bool TFormTikoDaub::Building(bool Backgrounds) const {
  return std::any_of(FPageBuilds.begin(), FPageBuilds.end(),
                     [&](const TPageBuild& b) { return b.Backgrounds == Backgrounds && !b.Again; });
}

void TFormTikoDaub::StartClipPage(int Page) {
  HoldPage(false, Page);
  TPageBuild build;
  build.Page = Page;
  Randomize();
  RequestMoreCells(build);
  FPageBuilds.push_back(std::move(build));
  LetOldPagesGo(false);
  PostAdvance();
}

void TFormTikoDaub::StartBackgroundPage(int Page) {
  HoldPage(true, Page);
  TStringList& groups = FSHBmpsAux->Strings();
  TPageBuild build;
  build.Backgrounds = true;
  build.Page = Page;
  // The page takes its group; its BMP files are asked for in order, as many as cells are free.
  const int count = GroupCount(groups[0]);
  groups.Delete(0);
  for (int i = 0; i < count && groups.Count() > 0; ++i) {
    if (IsBmpFile(groups[0])) build.Rest.push_back(groups[0]);
    groups.Delete(0);
  }
  RequestMoreCells(build);
  FPageBuilds.push_back(std::move(build));
  LetOldPagesGo(true);
  PostAdvance();
}

void TFormTikoDaub::RequestMoreCells(TPageBuild& Build) {
  const int cells = Build.Backgrounds ? BackgroundsPerPage : ChooserPageCells;
  std::vector<std::string> files;
  // Each clip is drawn from the pool at random and placed once. As many are drawn as cells are
  // left; a file that does not load makes way for one more draw, so the draws and the page are
  // those of drawing and loading one file at a time.
  TStringList& pool = FSHClipsAux->Strings();
  for (int left = cells - Build.Cell - static_cast<int>(Build.Waiting.size()); left > 0; --left) {
    if (Build.Backgrounds) {
      if (Build.Rest.empty()) break;
      files.push_back(Build.Rest.front());
      Build.Rest.pop_front();
    } else {
      if (pool.Count() == 0) break;
      const int r = Random(pool.Count());
      files.push_back(pool[r]);
      pool.Delete(r);
    }
    Build.Waiting.emplace_back(files.back(), -1);
  }
  FCellPictures->Request(files, Build.Backgrounds ? TCellFit::CopyPixels : TCellFit::Stretch);
}

bool TFormTikoDaub::PlaceMadeCells(TPageBuild& Build) {
  bool changed = false;
  const TCellFit fit = Build.Backgrounds ? TCellFit::CopyPixels : TCellFit::Stretch;
  while (!Build.Waiting.empty()) {
    const auto [file, cell] = Build.Waiting.front();
    std::optional<std::unique_ptr<TBitmap>> made = FCellPictures->Poll(file, fit);
    if (!made) break;  // not made yet: later cells wait for it, so that the page keeps its order
    Build.Waiting.pop_front();
    if (*made) {
      PlaceOnPage(**made, Build.Backgrounds, Build.Page, Build.Again ? cell : Build.Cell);
      if (!Build.Again) {
        (Build.Backgrounds ? FSHBmps : FSHClips)->Strings().Add(file);
        ++Build.Cell;
      }
      changed = true;
    }
    if (Build.Waiting.empty() && !Build.Again) RequestMoreCells(Build);
  }
  return changed;
}

void TFormTikoDaub::PlaceOnPage(const TBitmap& CellPicture, bool Backgrounds, int Page, int Cell) {
  TImageList& pages = Backgrounds ? *FormClips->ImageListBmp : *FormClips->ImageListClip;
  TBitmap* page = pages.Image(Page);
  if (!page) return;
  const TPoint at = CellOrigin(Cell);
  page->Canvas().CopyRect(Bounds(at.X, at.Y, ChooserPicture, ChooserPicture), CellPicture.Canvas(),
                          CellPicture.BoundsRect());
}

void TFormTikoDaub::FinishPage(TPageBuild& Build) {
  if (Build.Again) return;
  if (Build.Backgrounds) {
    // The page owns exactly 33 entries, empty cells as empty strings.
    for (int cell = Build.Cell; cell < ChooserPageCells; ++cell) FSHBmps->Strings().Add("");
    ContinueBackgroundGroup(Build.Rest);
  }
}

void TFormTikoDaub::PostAdvance() {
  if (!FAdvancePosted.exchange(true)) Application->Post([this] { AdvancePageBuilds(); }, this);
}

void TFormTikoDaub::AdvancePageBuilds() {
  FAdvancePosted = false;
  if (!FCellPictures || !FormClips) return;
  for (std::size_t i = 0; i < FPageBuilds.size(); ++i) {
    TPageBuild& build = FPageBuilds[i];
    const bool backgrounds = build.Backgrounds;
    const int page = build.Page;
    if (PlaceMadeCells(build)) FormClips->PageChanged(backgrounds, page);
    if (!build.Waiting.empty()) continue;
    FinishPage(build);
    FPageBuilds.erase(FPageBuilds.begin() + static_cast<std::ptrdiff_t>(i--));
  }
  // The pages asked for while one of their kind was built follow, if files are left for them;
  // otherwise they stay blank.
  if (!Building(false) && !FWaitingClipPages.empty()) {
    const int page = FWaitingClipPages.front();
    FWaitingClipPages.pop_front();
    if (FSHClipsAux->Strings().Count() > 0) StartClipPage(page);
  }
  if (!Building(true) && !FWaitingBmpPages.empty()) {
    const int page = FWaitingBmpPages.front();
    FWaitingBmpPages.pop_front();
    if (GroupsLeft() > 0) StartBackgroundPage(page);
  }
  if (!FPageBuildTimer) {
    FPageBuildTimer = new TTimer(this);
    FPageBuildTimer->SetInterval(PageBuildPoll);
    FPageBuildTimer->OnTimer = [this](TObject*) { AdvancePageBuilds(); };
  }
  FPageBuildTimer->SetEnabled(PageBuildsPending());
}

void TFormTikoDaub::FinishPageBuilds() {
  AdvancePageBuilds();
  while (PageBuildsPending() && FCellPictures) {
    FCellPictures->WaitForMade(std::chrono::milliseconds(PageBuildPoll));
    AdvancePageBuilds();
  }
}

void TFormTikoDaub::PageShown(bool Backgrounds, int Page) {
  std::deque<int>& shown = Backgrounds ? FShownBmpPages : FShownClipPages;
  std::erase(shown, Page);
  shown.push_front(Page);
  TImageList& pages = Backgrounds ? *FormClips->ImageListBmp : *FormClips->ImageListClip;
  if (Page < pages.Count() && !pages.Held(Page)) BuildPageAgain(Backgrounds, Page);
  LetOldPagesGo(Backgrounds);
}

void TFormTikoDaub::BuildPageAgain(bool Backgrounds, int Page) {
  // A page let go is built again from the files its cells had, each into its own cell.
  const TStringList& list = (Backgrounds ? FSHBmps : FSHClips)->Strings();
  TPageBuild build;
  build.Backgrounds = Backgrounds;
  build.Page = Page;
  build.Again = true;
  std::vector<std::string> files;
  for (int cell = 0; cell < ChooserPageCells; ++cell) {
    const int index = Page * ChooserPageCells + cell;
    if (index >= list.Count() || list[index].empty()) continue;
    files.push_back(list[index]);
    build.Waiting.emplace_back(list[index], cell);
  }
  HoldPage(Backgrounds, Page);
  FCellPictures->Request(files, Backgrounds ? TCellFit::CopyPixels : TCellFit::Stretch);
  FPageBuilds.push_back(std::move(build));
  PostAdvance();
}

void TFormTikoDaub::LetOldPagesGo(bool Backgrounds) {
  TImageList& pages = Backgrounds ? *FormClips->ImageListBmp : *FormClips->ImageListClip;
  const std::deque<int>& shown = Backgrounds ? FShownBmpPages : FShownClipPages;
  auto building = [&](int page) {
    return std::any_of(FPageBuilds.begin(), FPageBuilds.end(),
                       [&](const TPageBuild& b) { return b.Backgrounds == Backgrounds && b.Page == page; });
  };
  auto shownLately = [&](int page) {
    const auto at = std::find(shown.begin(), shown.end(), page);
    return at != shown.end() && at - shown.begin() < HeldChooserPages / 2;
  };
  // A page built again that is no longer among those shown lately is not built after all.
  for (std::size_t i = 0; i < FPageBuilds.size(); ++i) {
    TPageBuild& build = FPageBuilds[i];
    if (build.Backgrounds != Backgrounds || !build.Again || shownLately(build.Page)) continue;
    for (const auto& waiting : build.Waiting)
      FCellPictures->Forget(waiting.first, Backgrounds ? TCellFit::CopyPixels : TCellFit::Stretch);
    FPageBuilds.erase(FPageBuilds.begin() + static_cast<std::ptrdiff_t>(i--));
  }
  // The pages shown most recently stay, and so do those being built and the newest (the page
  // ahead of the user); the others go, lowest first.
  const int newest = pages.Count() - HeldChooserPages / 2;
  for (int page = 0; page < pages.Count() && pages.HeldCount() > HeldChooserPages; ++page)
    if (pages.Held(page) && page < newest && !building(page) && !shownLately(page)) pages.Release(page);
}

void TFormTikoDaub::ContinueBackgroundGroup(const std::deque<std::string>& Rest) {
  // The pictures of a folder that did not fit on its page come first in the groups left, as a
  // group of their own: the next background page goes on with the same folder.
  if (Rest.empty()) return;
  TStringList& groups = FSHBmpsAux->Strings();
  groups.Insert(0, std::to_string(Rest.size()));
  for (std::size_t i = 0; i < Rest.size(); ++i) groups.Insert(static_cast<int>(i) + 1, Rest[i]);
}

void TFormTikoDaub::BtnClipsClick(TObject* Sender) {
  if (!FormClips) return;
  const bool backgrounds = Sender == FBtnBmps;
  PlayCue(TCue::Whoosh, *static_cast<TControl*>(backgrounds ? FBtnBmps : FBtnClips));
  const std::optional<int> index = FormClips->Choose(backgrounds);
  const TStringList& list = (backgrounds ? FSHBmps : FSHClips)->Strings();
  if (!index || *index > list.Count() - 1) return;
  ApplyChosenPicture(list[*index]);
}

void TFormTikoDaub::ApplyChosenPicture(const std::string& FileName) {
  // Loaded before anything changes: a file gone since the scan leaves the drawing as it was.
  if (!FileName.empty()) {
    try {
      // Read no larger than the drawing area shows it (a photograph at a reduced scale).
      FLoadPicture->LoadFromFile(FileName, TDecodeLimits::Fitting(FPaintBox->Width(), FPaintBox->Height()));
    } catch (const std::exception&) {
      return;
    }
  }
  FStore->KeepReplacedDrawing(*FDrawBitmap);
  PlayCue(TCue::Pop, *FPaintBox);
  // A choice made by mistake is one undo away.
  SaveUndo();
  ClearDrawing();
  // An empty background cell leaves the blank sheet.
  if (FileName.empty()) return;
  const TRect box{0, 0, FPaintBox->Width(), FPaintBox->Height()};
  SharpStretchDraw(*FDrawBitmap, FitAndCentre(box, FLoadPicture->Width(), FLoadPicture->Height()),
                   *FLoadPicture->Graphic());
  FPaintBox->Invalidate();
  FStore->NotePlacedPicture(*FDrawBitmap);
}
