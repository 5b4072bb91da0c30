// Rectangles, ellipses and frames. Every shape is written row by row as disjoint spans, so each
// pixel is written once and an XOR shape drawn twice restores what was there.
#include <algorithm>
#include <cmath>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"

namespace {

using TInk = raster::TPainter::TInk;

// Pixels lo <= x <= hi of a row.
struct TRun {
  int Lo = 0, Hi = -1;
  bool Empty() const { return Lo > Hi; }
  TRun Cut(TRun o) const { return {std::max(Lo, o.Lo), std::min(Hi, o.Hi)}; }
};

void Paint(raster::TPainter& painter, int y, TRun run) {
  if (!run.Empty()) painter.Span(y, run.Lo, run.Hi + 1);
}

// The pixels of an ellipse inscribed in a box: those whose centres lie inside it.
class TEllipseRows {
 public:
  explicit TEllipseRows(const TRect& box)
      : FBox(box),
        FCx((box.Left + box.Right) / 2.0),
        FCy((box.Top + box.Bottom) / 2.0),
        FA(box.Width() / 2.0),
        FB(box.Height() / 2.0) {}

  TRun Row(int y) const {
    if (FBox.IsEmpty() || y < FBox.Top || y >= FBox.Bottom) return {};
    const double dy = (y + 0.5 - FCy) / FB;
    const double half = FA * std::sqrt(std::max(0.0, 1 - dy * dy));
    return {static_cast<int>(std::ceil(FCx - half - 0.5)), static_cast<int>(std::floor(FCx + half - 0.5))};
  }

 private:
  TRect FBox;
  double FCx, FCy, FA, FB;
};

struct TShapeInks {
  bool HasPen = false, HasBrush = false;
  int PenWidth = 1;
  TInk Pen, Brush;
};

// The pen also decides how the brush is mixed, so an XOR shape inverts its inside as well.
TShapeInks ShapeInks(const TCanvas& canvas, const raster::TPainter& painter) {
  TShapeInks inks;
  inks.HasPen = canvas.Pen.Style != psClear;
  inks.HasBrush = canvas.Brush.Style != bsClear;
  inks.PenWidth = std::max(canvas.Pen.Width, 1);
  inks.Pen = painter.Ink(canvas.Pen.Color, canvas.Pen.Mode);
  inks.Brush = painter.Ink(canvas.Brush.Color, canvas.Pen.Mode);
  return inks;
}

// The box a shape's outline reaches. A one-pixel outline runs along the shape's outermost pixels
// (right and bottom exclusive); a wider pen is centred on that line, as a wide line is centred
// on its path, so the outline straddles the edge: w / 2 pixels outside it on the top and left,
// (w - 1) / 2 on the bottom and right (even widths lean up and left, as wide lines do). A wide
// rectangle or ellipse then looks like wide lines traced along its edge.
// A box without area draws nothing, whatever the pen.
TRect PenOuterBox(const TRect& box, const TShapeInks& inks) {
  const int w = inks.HasPen ? inks.PenWidth : 1;
  if (w <= 1 || box.IsEmpty()) return box;
  return {box.Left - w / 2, box.Top - w / 2, box.Right + (w - 1) / 2, box.Bottom + (w - 1) / 2};
}

}  // namespace

void TCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  raster::TPainter painter(*this);
  const TShapeInks inks = ShapeInks(*this, painter);
  const TRect r = PenOuterBox(TRect{x1, y1, x2, y2}.Normalized(), inks);
  if (r.IsEmpty()) return;
  // The outline's bands lie inside the outer box and do not overlap.
  const int w = inks.HasPen ? std::min(inks.PenWidth, std::max(r.Width(), r.Height())) : 0;
  const TRect inside = r.Inflated(-w, -w);
  if (w > 0) {
    painter.Use(inks.Pen);
    const int innerTop = std::min(r.Top + w, r.Bottom), innerBottom = std::max(r.Bottom - w, innerTop);
    painter.Block({r.Left, r.Top, r.Right, innerTop});
    painter.Block({r.Left, innerBottom, r.Right, r.Bottom});
    const int innerLeft = std::min(r.Left + w, r.Right), innerRight = std::max(r.Right - w, innerLeft);
    painter.Block({r.Left, innerTop, innerLeft, innerBottom});
    painter.Block({innerRight, innerTop, r.Right, innerBottom});
  }
  if (inks.HasBrush && !inside.IsEmpty()) {
    painter.Use(inks.Brush);
    painter.Block(inside);
  }
  painter.Notify();
}

void TCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  raster::TPainter painter(*this);
  const TShapeInks inks = ShapeInks(*this, painter);
  const TRect box = PenOuterBox(TRect{x1, y1, x2, y2}.Normalized(), inks);
  if (box.IsEmpty()) return;
  const TEllipseRows outer(box);
  const int w = inks.HasPen ? inks.PenWidth : 0;
  const TEllipseRows inner(box.Inflated(-w, -w));
  const TRect clip = painter.Clip();
  const int top = std::max(box.Top, clip.Top), bottom = std::min(box.Bottom, clip.Bottom);
  for (int y = top; y < bottom; ++y) {
    const TRun row = outer.Row(y);
    TRun inside = row;
    if (w > 0) {
      // Inside the pen's ring, and never a pixel at the ellipse's own edge, so even a thin
      // outline is a closed 8-connected curve through which no fill can leak.
      inside = inner.Row(y).Cut({row.Lo + 1, row.Hi - 1}).Cut(outer.Row(y - 1)).Cut(outer.Row(y + 1));
      painter.Use(inks.Pen);
      if (inside.Empty()) {
        Paint(painter, y, row);
      } else {
        Paint(painter, y, {row.Lo, inside.Lo - 1});
        Paint(painter, y, {inside.Hi + 1, row.Hi});
      }
    }
    if (inks.HasBrush) {
      painter.Use(inks.Brush);
      Paint(painter, y, inside);
    }
  }
  painter.Notify();
}

void TCanvas::FillRect(const TRect& r) {
  if (Brush.Style == bsClear) return;
  raster::TPainter painter(*this);
  painter.SetInk(Brush.Color);
  painter.Block(r);
  painter.Notify();
}

void TCanvas::FrameRect(const TRect& r) {
  if (Brush.Style == bsClear || r.IsEmpty()) return;
  raster::TPainter painter(*this);
  painter.SetInk(Brush.Color);
  painter.Block({r.Left, r.Top, r.Right, r.Top + 1});
  if (r.Height() > 1) painter.Block({r.Left, r.Bottom - 1, r.Right, r.Bottom});
  painter.Block({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
  if (r.Width() > 1) painter.Block({r.Right - 1, r.Top + 1, r.Right, r.Bottom - 1});
  painter.Notify();
}

void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width) {
  raster::TPainter painter(canvas);
  const TInk top = painter.Ink(topColor), bottom = painter.Ink(bottomColor);
  for (int i = 0; i < width; ++i) {
    const TRect r = rect.Inflated(-i, -i);
    if (r.IsEmpty()) break;
    // Top and left edges, except the top-right and bottom-left corners, which go to the
    // bottom colour together with the bottom and right edges.
    painter.Use(top);
    painter.Block({r.Left, r.Top, r.Right - 1, r.Top + 1});
    painter.Block({r.Left, r.Top + 1, r.Left + 1, r.Bottom - 1});
    painter.Use(bottom);
    painter.Block({r.Right - 1, r.Top, r.Right, r.Bottom});
    painter.Block({r.Left, r.Bottom - 1, r.Right - 1, r.Bottom});
  }
  rect.Inflate(-width, -width);
  painter.Notify();
}
