// The five shape tools: a rubber band shown in XOR on the screen while the shape is dragged, and
// on release the shape drawn into the drawing and onto the screen, plain, in rainbow steps,
// tiles or rings, and as eight moved copies on the multi-pen star of its centre.
#include <cmath>
#include <numbers>

#include "platform/graphics/Bitmap.h"
#include "platform/system/Rounding.h"
#include "platform/ui/PaintBox.h"
#include "platform/ui/SpeedButton.h"
#include "workspace/FTikoDaub_Tool.h"
#include "workspace/PaintRules.h"

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;
// Rainbow tiles and rings advance by this many pixels.
constexpr int kRainbowStep = 5;
// The band of a filled shape is a thin outline; outline shapes show their real thickness.
constexpr int kFilledBandWidth = 2;

}  // namespace

void TFormTikoDaub::NormalizeRect(TRect& R) { ::NormalizeRect(R); }

// ---- the rubber band: XOR on the screen, so drawing a band twice restores the screen ----

void TFormTikoDaub::StartRubberBand(int X, int Y) {
  FGesture.ShapeRect = {X, Y, X, Y};
  TCanvas& screen = FPaintBox->Canvas();
  screen.Brush.Style = bsClear;
  screen.Pen.Mode = pmXor;
  screen.Pen.Color = clWhite;
  if (CurrentTool().Filled) screen.Pen.Width = kFilledBandWidth;
  // Every band drawn is erased exactly once, even the first, a single point that a wide pen shows.
  DrawRubberBand();
  FGesture.Shaping = true;
}

void TFormTikoDaub::MoveRubberBand(int X, int Y) {
  DrawRubberBand();
  FGesture.ShapeRect = {FGesture.LastPoint.X, FGesture.LastPoint.Y, X, Y};
  DrawRubberBand();
}

void TFormTikoDaub::EndRubberBand() {
  DrawRubberBand();
  FPaintBox->Canvas().Pen.Mode = pmCopy;
  // All three pens, not only the screen's: a right-button press left the drawing's pen white,
  // and the drawing must take the same colour as the screen. Right-button shapes are therefore
  // in the current colour everywhere.
  SetPens(psSolid, CurrentColor, PenWidth());
  SetBrushes(bsSolid, CurrentColor);
}

void TFormTikoDaub::DrawRubberBand() { CurrentTool().Band(FPaintBox->Canvas(), FGesture.ShapeRect); }

// ---- committing a shape into the drawing and onto the screen ----

void TFormTikoDaub::CommitShape(int X, int Y) {
  const TTool& tool = CurrentTool();
  if (!tool.Shape) {
    DrawOnBoth([&](TCanvas& canvas) { ShapeLine(canvas, X, Y); });
    return;
  }
  const TRect r{FGesture.LastPoint.X, FGesture.LastPoint.Y, X, Y};
  if (tool.Filled)
    CommitFilled(tool.Shape, r);
  else
    CommitOutline(tool.Shape, r);
}

void TFormTikoDaub::CommitOutline(TShapeOperation Shape, const TRect& R) {
  SetBrushes(bsClear, CurrentColor);
  DrawOnBoth([&](TCanvas& canvas) { (this->*Shape)(canvas, R); });
  SetBrushes(bsSolid, CurrentColor);
}

void TFormTikoDaub::CommitFilled(TShapeOperation Shape, const TRect& R) {
  SetPens(psClear, clNone, -1);
  DrawOnBoth([&](TCanvas& canvas) { (this->*Shape)(canvas, R); });
  SetPens(psSolid, clNone, -1);
}

void TFormTikoDaub::DrawOnBoth(const std::function<void(TCanvas&)>& Draw) {
  // Rainbow colours differ at every call, so the screen copies the drawing's result instead of
  // drawing a second time.
  if (RainbowOn()) {
    ShowArea(DrawTracked(Draw));
    return;
  }
  Draw(FDrawBitmap->Canvas());
  Draw(FPaintBox->Canvas());
}

// ---- the shapes, plain and in rainbow colours ----

void TFormTikoDaub::StepLine(TCanvas& Canvas, int X1, int Y1, int X2, int Y2) {
  // Steps of about 2 pixels, so that each can take its own rainbow colour.
  const int dx = X2 - X1, dy = Y2 - Y1;
  const int n = Round(std::sqrt(double(dx) * dx + double(dy) * dy) / 2);
  if (n == 0) return;
  const float sx = float(dx) / float(n), sy = float(dy) / float(n);
  Canvas.MoveTo(X1, Y1);
  for (int i = 0; i <= n; ++i) {
    if (RainbowOn()) Canvas.Pen.Color = NextRainbowColor();
    Canvas.LineTo(X1 + Round(float(i) * sx), Y1 + Round(float(i) * sy));
  }
  Canvas.Pen.Color = CurrentColor;
}

void TFormTikoDaub::RectOutline(TCanvas& Canvas, TRect R) {
  // Clockwise from the top-left corner, as dragged.
  StepLine(Canvas, R.Left, R.Top, R.Right, R.Top);
  StepLine(Canvas, R.Right, R.Top, R.Right, R.Bottom);
  StepLine(Canvas, R.Right, R.Bottom, R.Left, R.Bottom);
  StepLine(Canvas, R.Left, R.Bottom, R.Left, R.Top);
}

void TFormTikoDaub::RectFilled(TCanvas& Canvas, TRect R) {
  if (!RainbowOn()) {
    Canvas.Rectangle(R);
    return;
  }
  // Overlapping tiles, rows top to bottom and each row left to right.
  NormalizeRect(R);
  for (int y = R.Top; y < R.Bottom; y += kRainbowStep)
    for (int x = R.Left; x < R.Right; x += kRainbowStep) {
      Canvas.Brush.Color = NextRainbowColor();
      Canvas.Rectangle(x, y, x + kRainbowStep + 1, y + kRainbowStep + 1);
    }
  Canvas.Brush.Color = CurrentColor;
}

void TFormTikoDaub::EllipseOutline(TCanvas& Canvas, TRect R) {
  if (!RainbowOn()) {
    Canvas.Ellipse(R);
    return;
  }
  // Traced in one-degree steps from its right end, downwards first, closing on itself.
  NormalizeRect(R);
  const int rx = (R.Right - R.Left) / 2, ry = (R.Bottom - R.Top) / 2;
  Canvas.MoveTo(R.Right, R.Top + ry);
  for (int i = 0; i <= 360; ++i) {
    Canvas.Pen.Color = NextRainbowColor();
    const double a = i * kRadiansPerDegree;
    Canvas.LineTo(R.Left + rx + Round(std::cos(a) * rx), R.Top + ry + Round(std::sin(a) * ry));
  }
  Canvas.Pen.Color = CurrentColor;
}

void TFormTikoDaub::EllipseFilled(TCanvas& Canvas, TRect R) {
  if (!RainbowOn()) {
    Canvas.Ellipse(R);
    return;
  }
  // Concentric rings, each drawn as a whole ellipse that the next one covers but for its rim.
  NormalizeRect(R);
  while (R.Left < R.Right && R.Top < R.Bottom) {
    Canvas.Brush.Color = NextRainbowColor();
    Canvas.Ellipse(R);
    R.Inflate(-kRainbowStep, -kRainbowStep);
  }
  Canvas.Brush.Color = CurrentColor;
}

// ---- the multi-pen forms ----

void TFormTikoDaub::ShapeLine(TCanvas& Canvas, int X, int Y) {
  if (!MultiPenOn()) {
    StepLine(Canvas, FGesture.LastPoint.X, FGesture.LastPoint.Y, X, Y);
    return;
  }
  std::array<TPoint, 8> from, to;
  if (!MultiPenPoints(FGesture.LastPoint, from) || !MultiPenPoints({X, Y}, to)) return;
  for (int i = 0; i < 8; ++i) StepLine(Canvas, from[i].X, from[i].Y, to[i].X, to[i].Y);
}

void TFormTikoDaub::MultiPenShape(TCanvas& Canvas, TRect R, TShapeOperation Base) {
  if (!MultiPenOn()) {
    (this->*Base)(Canvas, R);
    return;
  }
  // Eight upright copies of the same size, centred on the star of the shape's centre.
  NormalizeRect(R);
  const int hw = (R.Right - R.Left) / 2, hh = (R.Bottom - R.Top) / 2;
  std::array<TPoint, 8> star;
  if (!MultiPenPoints({R.Left + hw, R.Top + hh}, star)) return;
  for (const TPoint& p : star) (this->*Base)(Canvas, {p.X - hw, p.Y - hh, p.X + hw, p.Y + hh});
}

void TFormTikoDaub::ShapeRectOutline(TCanvas& Canvas, TRect R) {
  MultiPenShape(Canvas, R, &TFormTikoDaub::RectOutline);
}

void TFormTikoDaub::ShapeRectFilled(TCanvas& Canvas, TRect R) { MultiPenShape(Canvas, R, &TFormTikoDaub::RectFilled); }

void TFormTikoDaub::ShapeEllipseOutline(TCanvas& Canvas, TRect R) {
  MultiPenShape(Canvas, R, &TFormTikoDaub::EllipseOutline);
}

void TFormTikoDaub::ShapeEllipseFilled(TCanvas& Canvas, TRect R) {
  MultiPenShape(Canvas, R, &TFormTikoDaub::EllipseFilled);
}
