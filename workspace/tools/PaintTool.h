#pragma once
// A tool of the drawing area: the steps of its gesture, from the press to the release, and the
// state it keeps between them. The main window makes one object per entry of the tool table,
// forwards the pointer to the one whose button is down, and hands each step the painting context
// of the gesture (workspace/tools/PaintContext.h); a tool never sees the window.
#include <memory>

#include "workspace/tools/PaintContext.h"

class TPaintTool {
 public:
  // What a gesture of the tool is: a stroke drawn as the pointer moves, a shape dragged out from
  // the press, or a click that acts at the release.
  enum class TKind { Stroke, Shape, Click };

  virtual ~TPaintTool() = default;
  virtual TKind Kind() const = 0;
  // The press at P: the first mark of a stroke, or the start of a shape.
  virtual void Press(TPaintContext& C, TPoint P) = 0;
  // A move to P; Last is where the stroke last reached (for a shape or a click, the press).
  virtual void Move(TPaintContext& C, TPoint Last, TPoint P) = 0;
  // The release at P, Last as for a move.
  virtual void Release(TPaintContext& C, TPoint Last, TPoint P) = 0;
};

// Makes a tool of class T, constructed from Args: what a tool table entry names as its maker.
template <class T, auto... Args>
std::unique_ptr<TPaintTool> MakeTool() {
  return std::make_unique<T>(Args...);
}

// The eight copies of a multi-pen stroke or spray are thinner than the chosen width.
constexpr int MultiPenCopyWidth(int Width) { return Width * 2 / 3; }
