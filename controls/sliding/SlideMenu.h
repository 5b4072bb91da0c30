#pragma once
// A vertical slide bar whose rows are menu items. Closed, it shows only its face row (item 0);
// while the pointer is over it, it slides open downwards (or upwards) a few rows' worth per tick
// to show the item rows, and slides shut when the pointer leaves. It draws its own picture from
// its items, an optional image list, an optional pattern tile, its font and colours, once per
// change; every paint is block copies from that picture. With Custom set, the picture is whatever
// the application puts into Bitmap.
#include <cstdint>
#include <string>

#include "controls/decor/PatternHolder.h"
#include "controls/sliding/SlideButtonBar.h"
#include "controls/sliding/SlideMenuItems.h"
#include "platform/ui/CustomImageList.h"

class TSlideMenu : public TSlideButtonBar {
 public:
  explicit TSlideMenu(TComponent* AOwner);
  ~TSlideMenu() override;

  // ---- settings ----
  TSlideMDirection Direction = slbToDown;  // where the list opens (not the bar's direction)
  bool AutoSize = false;                   // the width follows the captions at the next rebuild of the picture
  bool CheckRect = false;                  // a checked item gets a red frame round its picture instead of a dot

  // The items' pictures; not owned, forgotten when the list goes.
  TCustomImageList* ImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  bool TextTransparent() const { return FTextTransparent; }
  void SetTextTransparent(bool Value);
  // The background tile, continuing the pattern of the panels around the menu; not owned.
  TPatternHolder* PatternHolder() const { return FPatternHolder; }
  void SetPatternHolder(TPatternHolder* Value);
  // Also the face item's Enabled: an inactive menu draws its face in the disabled colour.
  void SetActive(bool Value) override;

  // ---- items ----
  // The text form of the items, one line each (see TSlideMenuItems).
  TStringList& GetItems() { return FItems.GetItems(); }
  void SetItems(const TStringList& Lines);
  void ClearItems() { FItems.ClearItems(); }
  void BuildItems() { FItems.BuildItems(); }
  int ItemCount() { return FItems.Count(); }
  int IndexOfCaption(const std::string& Text) { return FItems.IndexOfCaption(Text); }
  int IndexOfTag(std::int32_t Value) { return FItems.IndexOfTag(Value); }
  int IndexOfKey(const TSlideMenuKey& Key) { return FItems.IndexOfKey(Key); }
  // The item for changing in place (then call UpdateItems), or nullptr.
  TSlideMenuItem* FindItem(const TSlideMenuKey& Key) { return FItems.FindItem(Key); }
  // Shows the changes made through FindItem (unless Custom).
  void UpdateItems();

  // ---- layout ----
  // The height of every row, the face included: the menu's height when its window was made (at
  // the form's first showing, or at parenting on a form already shown), so size it before that.
  int ClosedHeight() const { return FClosedHeight; }
  // Fixed lower edge of a menu opening upwards, taken at its first tick.
  int BottomEdge() const { return FBottomEdge; }
  // Left edge of the captions in the picture last built.
  int TextLeft() const { return FTextLeft; }

  // Rebuilds the picture from the items (row k at lines k x H, the face first, two spare lines).
  void BuildMenuImage();
  // Widens the menu to its longest caption when AutoSize is set, then packs the next menu.
  void AdjustWidth();

  // ---- animation and mouse ----
  void SlideTick(TObject* Sender) override;
  int ButtonAt(int X, int Y) override;
  // Keyboard navigation passes over separators and disabled items (every row while Custom).
  bool KeySkipsRow(int Index) override;

 protected:
  TRect HotButtonRect() const override;
  void DrawButtonFrame(TCanvas& canvas, const TRect& r, bool Pressed) override;
  void RemoveButtonFrame(TCanvas& canvas, const TRect& r) override;
  void AlignNextMenu() override;
  void CreateWnd() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  // A list row that can be framed and chosen: any row while Custom, otherwise an enabled item
  // that is not a separator.
  bool Selectable(int Index);
  void SetMenuHeight(int height);
  void PaintFrameless();
  void DrawItem(TCanvas& canvas, int k, TSlideMenuItem& item);
  void DrawCheckMark(TCanvas& canvas, int y0);
  void DrawSeparator(TCanvas& canvas, int y0);
  void DrawFrame(TCanvas& canvas, bool Pressed);

  TSlideMenuItems FItems;
  TCustomImageList* FImageList = nullptr;
  TPatternHolder* FPatternHolder = nullptr;
  bool FTextTransparent = false;
  int FClosedHeight = 0;
  int FBottomEdge = 0;
  int FTextLeft = 10;
  // A hot frame is on the screen at ButtonRect() (drawn HotPressed()): a repaint puts it back, so
  // that drawing beneath the open menu never takes it away.
  bool FFrameShown = false;
  // The row under the last press on the fully open menu, -1 for none since the last release.
  int FPressedRow = -1;
};
