#pragma once
// The picture store: how the program folder holds the program's pictures, and the work on them.
// This is the one place that names the picture folders and the files in them; the lower layers
// are told the folder names (ProgramPictureFolders, passed down at start), the windows ask here
// for paths, and TPictureStore below does what the main window asks of the files.
//
//   Picture.bmp             the drawing in progress
//   .album-keys             the content keys of the pictures the album was given, one a line
//   Images/Image<n>.bmp     the gallery's slot n (1 to GallerySlotCount), newest first
//   Images/Thumb<n>.bmp     its thumbnail, written with the picture's modification time
//   Images/Kept <time>.bmp  a picture that left the gallery, until the album holds it
//   Clips/                  clip art, pictures of any kind
//   Bmps/<page>/            colouring pages, one folder of BMP pictures per page
#include <memory>
#include <set>
#include <string>

#include "pictures/PictureKey.h"
#include "platform/system/ProgramFolderChoice.h"

class TAlbum;
class TBitmap;
class TFileKeys;

inline constexpr const char* WorkingPictureFileName = "Picture.bmp";
inline constexpr const char* AlbumKeysFileName = ".album-keys";
inline constexpr const char* ImagesFolderName = "Images";
inline constexpr const char* ClipsFolderName = "Clips";
inline constexpr const char* BmpsFolderName = "Bmps";

// The program's picture folders as the choice of the program folder needs them: "Images" is the
// user's own, "Clips" and "Bmps" come with the installed samples.
TPictureFolderNames ProgramPictureFolders();

// The number of gallery slots.
inline constexpr int GallerySlotCount = 5;

// Names relative to the program folder of slot n's picture and thumbnail.
std::string SlotPictureName(int slot);
std::string SlotThumbName(int slot);
// Where slot 5's picture waits while the slot files move down, until the move has succeeded.
std::string SlotAsideName();

// Where a picture that left the gallery waits for the album, named by when it left (stem, see
// AlbumPictureStem) and a number from 2 when that name is taken; it stays there when the album
// cannot be written. KeptPictureMask finds them all.
std::string KeptPictureName(const std::string& stem, int number);
inline constexpr const char* KeptPictureMask = "Kept *.bmp";

// A name relative to the program folder (one of the above) as a path in it.
std::string InProgramFolder(const std::string& name);

// The program folder's pictures and the work on them, on the user-interface thread. Every failure
// concerns one file and is swallowed: the program shows the child no messages, and nothing a
// failure leaves behind loses a picture. The class is split across files by concern:
//   PictureStore.cpp        the names, the drawing's file, copies of pictures that did not load
//   PictureStore_Slots.cpp  the gallery's slot files, their shift and their thumbnails
//   PictureStore_Album.cpp  what leaves the gallery or the view, handed to the album
class TPictureStore {
 public:
  // folder: the program folder, whose pictures the store works on.
  explicit TPictureStore(std::string folder);
  ~TPictureStore();
  TPictureStore(const TPictureStore&) = delete;
  TPictureStore& operator=(const TPictureStore&) = delete;

  const std::string& Folder() const { return FFolder; }
  // A name relative to the program folder (one of the above) as a path in it.
  std::string Path(const std::string& name) const;

  // ---- picture files: the drawing's, and the slots' ----
  enum class TLoaded { Missing, Loaded, Unreadable };
  // Reads the picture file name into picture, which stays as it was unless it Loaded. A file
  // that does not load is remembered as unreadable (see KeepUnreadablePicture).
  TLoaded LoadPicture(const std::string& name, TBitmap& picture);
  // Writes picture as name, atomically: false when it could not be written, and the previous file
  // is then untouched. An unreadable picture there is moved aside first.
  bool SavePicture(const std::string& name, const TBitmap& picture);
  // Remembers that the picture file name exists but could not be loaded; whether it is so.
  void NoteUnreadablePicture(const std::string& name);
  bool IsUnreadable(const std::string& name) const;
  // Before the first save over a picture that could not be loaded, moves it aside (see
  // MoveUnreadableAside), so that no drawing is ever wiped out. False when the picture could not
  // be moved: nothing may then be saved under name.
  bool KeepUnreadablePicture(const std::string& name);
  // Moves the file at path aside as path + UnreadableSuffix; copies set aside earlier keep their
  // names and the new one is numbered after them ("Picture.bmp.unreadable.2", ".3", ...). False
  // when it could not be moved. Touches nothing but the file system (any thread may call it).
  static bool MoveUnreadableAside(const std::string& path);
  static constexpr const char* UnreadableSuffix = ".unreadable";

  // ---- the gallery's slot files ----
  // Whether slot's file holds a picture of drawing's size and colours (files keep no alpha).
  bool SlotHolds(int slot, const TBitmap& drawing) const;
  // Stores drawing into slot, the picture it replaces handed to the album first; false when the
  // file could not be written, and the slot then holds what it held.
  bool StoreIntoSlot(int slot, const TBitmap& drawing);
  // Moves the slot files down by one, the last slot's leaving the gallery for the album. False
  // when that could not be done in full; the files are then put back as they were and slot 1
  // still holds its picture. Gaps stay gaps.
  bool ShiftSlotFiles();
  // Stores drawing as slot 1's new picture, the older ones moved down by one, with its thumbnail
  // made in thumb (blank when the picture's file went missing after the move). False when nothing
  // changed: the new files could not be written, or the move could not complete.
  bool StoreAsNewSlotFiles(TBitmap& drawing, TBitmap& thumb);

  // ---- the slots' thumbnails ----
  // A thumbnail file is written with the modification time of the slot picture it was made from.
  // Renaming keeps both times, so a thumbnail belongs to the picture beside it exactly when the
  // two times agree; after a run that ended between writing a picture and its thumbnail, or in
  // the middle of moving the slots down, they differ.
  // Reads slot's thumbnail into thumb: the file when it belongs to the slot's picture, otherwise
  // made again from the picture and written. False, thumb as it was, when the slot has no
  // picture that can be read.
  bool LoadSlotThumbnail(int slot, TBitmap& thumb);
  // Writes thumb as slot's thumbnail file in the program folder folder, marked as belonging to
  // its picture file as that file is now. Without "Images" nothing is written (the program makes
  // no folder). Touches no store state (the exit runs it on a thread of its own).
  static void WriteSlotThumbnail(const std::string& folder, const TBitmap& thumb, int slot);
  void WriteSlotThumbnail(const TBitmap& thumb, int slot) const { WriteSlotThumbnail(FFolder, thumb, slot); }

  // ---- the album: every picture that leaves the gallery or the view ----
  // Starts the album in folder albumFolder, remembering what it holds in the program folder.
  void OpenAlbum(const std::string& albumFolder);
  // Waits (at most a while) for pictures still on their way into the album.
  void FinishAlbum();
  // From here on nothing goes to the album (for measuring the album's cost; OpenAlbum again
  // starts it anew).
  void CloseAlbum();
  TAlbum* Album() const { return FAlbum.get(); }
  // Before the drawing is replaced (by a clip, a page, an opened slot, the clear button): keeps
  // it in the album when it holds something not kept yet: not blank, not what a slot holds, not
  // what the album got, and not a clip or page as it was placed.
  void KeepReplacedDrawing(const TBitmap& drawing);
  // The drawing is a clip or page as placed: not the child's work when replaced untouched.
  void NotePlacedPicture(const TBitmap& drawing);
  // Slot file name was just opened as picture: its content is known without reading it again.
  void NoteOpenedPicture(const std::string& name, const TBitmap& picture);
  // Offers the album again the pictures that were waiting beside the slots when the last run
  // ended (killed, or the album could not be written).
  void KeepLeftOutPictures();
  // How many pictures may wait beside the slots with the same time in their names.
  static constexpr int MaxKeptNumber = 1000;

 private:
  void KeepStoredPicture(int slot, const TBitmap& drawing);
  void KeepOverwrittenSlot(int slot);
  void PushOutOfGallery(const std::string& aside);
  // Makes slot's thumbnail from its picture file into thumb and writes it; false, thumb as it
  // was, when the picture cannot be read.
  bool RebuildSlotThumbnail(int slot, TBitmap& thumb);
  bool SlotsHold(TPictureKey key);
  bool KnownInAlbum(const std::string& path) const;

  const std::string FFolder;
  std::set<std::string> FUnreadablePictures;
  std::unique_ptr<TAlbum> FAlbum;
  std::unique_ptr<TFileKeys> FFileKeys;
  std::set<TPictureKey> FPlacedPictures;  // clips and pages as placed, not kept when replaced
};
