#pragma once
// The small types shared by the sliding controls: the directions in which bars and menus open,
// the persistent menu rectangle and the signatures of their events. Every event gets the sending
// control first.
#include <functional>

#include "platform/graphics/Geometry.h"
#include "platform/ui/Types.h"

class TSlideButtonBar;
class TSlideMenu;
class TSlideMenuMan;

// Where a slide button bar opens: slbToRight keeps its handle at the left end and moves the right
// edge; slbToLeft keeps the handle at the right end and moves the left edge.
enum TSlideBDirection { slbToLeft = 0, slbToRight = 1 };

// Where a slide menu opens: slbToDown keeps its face on top and grows downwards; slbToUp keeps the
// face at the bottom and grows upwards.
enum TSlideMDirection { slbToDown = 0, slbToUp = 1 };

// A rectangle stored with a design, in the order Top, Left, Bottom, Right. Plain storage.
struct TMenuPosRect {
  int Top = 0;
  int Left = 0;
  int Bottom = 0;
  int Right = 0;
  friend bool operator==(const TMenuPosRect&, const TMenuPosRect&) = default;
};

// BtnIndex is the index of a bar's button or a menu's row; the handle or face is always 0.
using TSlideBtnBarUpEvent =
    std::function<void(TObject* Sender, int BtnIndex, TMouseButton MouseBtn, TShiftState Shift, int X, int Y)>;
using TSlideBtnBarMoveEvent = std::function<void(TObject* Sender, int BtnIndex, TShiftState Shift, int X, int Y)>;
using TSlideBtnBarDownEvent =
    std::function<void(TObject* Sender, int BtnIndex, TMouseButton MouseBtn, TShiftState Shift, int X, int Y)>;
using TSlideBtnBarClickEvent = std::function<void(TObject* Sender, int BtnIndex)>;
// A form of menus reports its rectangle when it opens (Closing false) or closes (Closing true).
using TSlideMenuFormClose = std::function<void(TObject* Sender, const TRect& Rect, bool Closing)>;
