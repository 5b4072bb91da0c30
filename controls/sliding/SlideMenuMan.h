#pragma once
// A small caption button (a glyph and a caption on a bevelled face) that owns a chain of bars:
// the chain starts at MenuFirst and goes on through each bar's MenuNext. While Active, the chain
// is shown when the pointer comes onto the manager and hidden again once the pointer has left it
// and no bar of the manager is open or moving; the manager's timer is the watch that notices.
// Bars belong to a manager through their MenuManager; the manager finds them among the components
// of its owner. Six system-wide Alt hot keys (Alt+End, Left, Right, Up, Down, Enter) drive a chain
// of slide menus from the keyboard, whichever program has the focus.
#include <array>
#include <cstdint>
#include <vector>

#include "controls/sliding/SlideControl.h"
#include "controls/sliding/SlideTypes.h"
#include "platform/graphics/Bitmap.h"

class TSlideMenuMan : public TSlideControl {
 public:
  explicit TSlideMenuMan(TComponent* AOwner);
  ~TSlideMenuMan() override;

  // ---- settings ----
  // The picture on the face; the setter takes a copy and repaints.
  const TBitmap& Glyph() const { return FGlyph; }
  void SetGlyph(const TBitmap& value);
  // True: the chain is shown on demand and hidden automatically; false: it stays shown.
  bool Active() const { return FActive; }
  void SetActive(bool value);
  // Stored with a design; nothing reads it.
  TMenuPosRect MenuPosRect{0, 0, 200, 320};
  // The first bar of the chain (cleared when it goes). The keyboard drives slide menus only.
  TSlideButtonBar* MenuFirst() const { return FMenuFirst; }
  void SetMenuFirst(TSlideButtonBar* value);

  TNotifyEvent OnShowMenu;              // raised before the chain is shown
  TNotifyEvent OnHideMenu;              // raised before the chain is hidden
  TSlideMenuFormClose OnCloseMenuForm;  // stored with a design; nothing raises it

  // ---- the chain ----
  // Shows every bar of the chain, first to last. Does nothing while the manager is disabled, which
  // it is while it shows or hides the chain.
  void ShowMenus();
  // Hides the chain, last bar first with a short wait before each, then rests the watch. Safe when
  // the manager or a bar is destroyed during the waits.
  void HideMenus();
  // A managed bar snapped shut after a click: the chain goes (when Active).
  void BarClosed();
  // The bars that belong to this manager, in their owner's component order.
  std::vector<TSlideButtonBar*> ManagedBars() const;

  // ---- keyboard mode ----
  bool KeyboardMode() const { return FKeyboardMode; }
  // Closes the chain, drops the keyboard selection and ends keyboard mode.
  void LeaveKeyboardMode();

  // The hot keys, numbered 1 to 6: Alt+End, Alt+Left, Alt+Right, Alt+Up, Alt+Down, Alt+Enter.
  static constexpr int HotKeyCount = 6;
  static const std::array<std::uint16_t, HotKeyCount + 1> HotKeyKeys;  // by number; [0] unused
  bool HotKeyRegistered(int Number) const { return FHotKeyRegistered.at(Number); }
  // Registers Alt+Key under Number; a key another program holds is simply absent.
  void RegisterMenuKey(int Number, std::uint16_t Key);
  void UnregisterMenuKey(int Number);

  // The watch: hides the chain once no managed bar is open or moving.
  void SlideTick(TObject* Sender) override;

 protected:
  void Paint() override;
  void CreateWnd() override;
  void DestroyWnd() override;
  void WMHotKey(int id) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void FontChanged() override;

 private:
  // Keyboard mode begins: the pointer out of the way, the chain shown, its first menu selected.
  void EnterKeyboardMode();
  // Where the pointer goes when keyboard mode begins: just below the manager's right end.
  TPoint KeyboardPointerPlace() const;
  void KeyboardStep(int Number);

  TComponent* FBarOwner;
  TBitmap FGlyph;
  bool FActive = true;
  TSlideButtonBar* FMenuFirst = nullptr;
  bool FKeyboardMode = false;
  std::array<int, HotKeyCount + 1> FHotKeyAtoms{};
  std::array<bool, HotKeyCount + 1> FHotKeyRegistered{};
};
