#pragma once
// Top-level windows. A form's client area is its backing bitmap: controls paint into it, the
// loop repaints what was invalidated (parents first, then the children that meet the area) and
// presents only the rectangles that changed.
//
// A form class builds its design in its constructor (children created with the form as owner
// and parent); OnCreate runs once afterwards, from Application->CreateForm or the first Show
// (or earlier if the constructor calls AfterConstruction()).
#include <memory>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/graphics/Bitmap.h"
#include "platform/ui/CustomControl.h"

class TForm : public TCustomControl {
 public:
  explicit TForm(TComponent* AOwner);
  ~TForm() override;

  // Runs OnCreate once; later calls do nothing.
  void AfterConstruction();

  // ---- window settings, applied when the window is made (first Show) ----
  TBorderStyle BorderStyle = bsSizeable;
  TWindowState WindowState = wsNormal;
  TFormStyle FormStyle = fsNormal;
  TPosition Position = poDesigned;
  bool KeyPreview = false;  // the form's OnKeyDown always sees keys first; kept for designs
  bool Scaled = false;

  // Left and Top are the client area's place on the screen; Width and Height its size.
  void SetClientWidth(int w) { SetBounds(Left(), Top(), w, Height()); }
  void SetClientHeight(int h) { SetBounds(Left(), Top(), Width(), h); }
  TPoint FormOrigin() const override { return {0, 0}; }

  // ---- showing and closing ----
  void SetVisible(bool value) override;
  void SetEnabled(bool value) override;
  // Runs OnClose (and OnCloseQuery); the action decides: caHide hides, caFree destroys the form
  // after the handler, caNone keeps it. Closing the main form ends the application's loop; on a
  // modal form Close ends the modal loop.
  void Close();
  // Shows the form and runs the loop until it closes; every other form takes no input meanwhile.
  TModalResult ShowModal();
  TModalResult ModalResult() const { return FModalResult; }
  void SetModalResult(TModalResult value) { FModalResult = value; }
  bool Modal() const { return FModal; }
  // Destroys the form once the current event's handling is over.
  void Release();
  bool Active() const;

  // ---- events ----
  TNotifyEvent OnCreate;
  TNotifyEvent OnShow;
  TNotifyEvent OnHide;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  // The window manager asks to close (close box, Alt+F4): refuse by setting CanClose false.
  TCloseQueryEvent OnSystemCloseQuery;
  TNotifyEvent OnDestroy;
  TKeyEvent OnKeyDown;
  TNotifyEvent OnActivate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnResize;
  TNotifyEvent OnPaint;

  virtual bool CloseQuery();

  // ---- the window (used by the application and by tests) ----
  // The form's own window; 0 while it has none, or while it is drawn inside another form's.
  TWindowId WindowId() const { return FWindow; }
  // Once a full-screen main form shows, a modal form, and a stay-on-top one still up, get no
  // window of their own: they are drawn inside the main form's window, above its controls, and
  // take the input that falls on them there. Stacking, focus and closing then never depend on a
  // window manager, and a desktop shows one window only.
  // Host is the form whose window shows this one (the form itself when it has its own window,
  // nullptr while it is not shown); HostOffset where this form's (0, 0) lies in that window.
  TForm* Host() const { return FHost ? FHost : (FWindow ? const_cast<TForm*>(this) : nullptr); }
  TPoint HostOffset() const;
  // The area this form covers in its host's window.
  TRect HostRect() const;
  // The topmost form drawn inside this form's window at p (this form's client coordinates), or
  // this form when none is there.
  TForm* FormAt(TPoint p);
  TBitmap& Backing() { return FBacking; }
  // Area of the backing bitmap to repaint at the loop's next turn (form coordinates); an area
  // already covered is not recorded again.
  void InvalidateArea(const TRect& r);
  // Area drawn outside a paint event, to present at the end of the current event.
  void NoteDrawn(const TRect& r);
  // Repaints what was invalidated and presents what changed.
  void PaintPending();
  void PresentPending();
  bool HasPending() const { return !FDirty.empty() || !FDrawn.empty(); }
  bool HasDrawn() const { return !FDrawn.empty(); }
  // Paints r now (form coordinates): the form's face, then every child that meets it.
  void PaintArea(const TRect& r);
  // Control has just drawn into r (form coordinates) outside a paint event: repaints there, in
  // z-order, the controls stacked above it, so that drawing beneath never shows through them.
  void RepaintAbove(const TControl* control, const TRect& r);

  // Input routed here by the application.
  void DispatchKeyDown(std::uint16_t& key, TShiftState shift);
  void DispatchSystemClose();
  void WindowResized(int width, int height);
  void WindowMoved(int x, int y);
  void WindowExposed();
  void DoActivate();
  void DoDeactivate();

 protected:
  void Paint() override;
  void Resized() override;
  void TextChanged() override;
  void BeforeDestruction() override;
  virtual void DoShow();
  virtual void DoHide();
  virtual void DoClose(TCloseAction& action);
  virtual void KeyDown(std::uint16_t& Key, TShiftState Shift);

 private:
  friend class TApplication;
  TRect PlacedBounds() const;
  std::string WindowTitle() const;
  void CreateWindowNow();
  void ShowWindowNow();
  void HideWindowNow();
  void ShowInside(TForm* host);
  void LeaveHost();
  void AdoptGuests();
  void TakeScreenWindow();
  void CompositeGuests(const TRect& r);
  void CloseModal();
  static void AddArea(std::vector<TRect>& list, const TRect& r);

  TBitmap FBacking;
  TWindowId FWindow = 0;
  bool FCreated = false;
  bool FShownOnce = false;
  bool FModal = false;
  TModalResult FModalResult = mrNone;
  std::vector<TRect> FDirty;    // to repaint
  std::vector<TRect> FDrawn;    // to present
  TForm* FHost = nullptr;       // the form whose window shows this one, when not its own
  std::vector<TForm*> FGuests;  // forms shown inside this one's window, bottom to top
};
