#pragma once
// The freehand strokes: the pen and the eraser. A stroke starts with a round dot at the press and
// goes on with one segment per move, drawn into the drawing and onto the screen alike; the
// multi-pen draws each segment as eight thinner copies on the star about the drawing area's
// centre. The pen paints in the chosen colour (white for the right button after its dot), in
// rainbow colours, or as a curve; the eraser paints white with its own wide pen.
#include <algorithm>

#include "workspace/tools/Curve.h"
#include "workspace/tools/PaintTool.h"

class TFreehandTool : public TPaintTool {
 public:
  TKind Kind() const override { return TKind::Stroke; }

 protected:
  // The round dot a stroke starts with, as wide as the pen. Multi-pen strokes and curves start
  // with their first segment instead.
  static void DrawStartingDot(TPaintContext& C, TPoint P) {
    const TColor color = C.Modes.Erasing ? clWhite : C.Modes.Rainbow ? C.NextRainbowColor() : C.Color;
    if (C.Modes.Curve || C.Modes.MultiPen) return;
    const int r = std::max(C.Width / 2, 1);
    for (TCanvas* canvas : {&C.Drawing.Canvas(), &C.Screen}) {
      canvas->Pen = TPen{.Color = color, .Width = C.Width, .Style = psClear};
      UseBrush(*canvas, color);
      canvas->Ellipse(P.X - r, P.Y - r, P.X + r, P.Y + r);
    }
  }

  // One segment from Last to P on a canvas, or its eight thinner multi-pen copies, each from the
  // turned last point to the turned new point.
  static void StrokeSegment(TCanvas& Canvas, TPaintContext& C, TPoint Last, TPoint P, TColor Color) {
    if (!C.Modes.MultiPen) {
      UsePen(Canvas, Color, C.Width);
      Canvas.MoveTo(Last.X, Last.Y);
      Canvas.LineTo(P.X, P.Y);
      return;
    }
    UsePen(Canvas, Color, MultiPenCopyWidth(C.Width));
    std::array<TPoint, 8> from, to;
    if (!C.MultiPenPoints(Last, from) || !C.MultiPenPoints(P, to)) return;
    for (int i = 0; i < 8; ++i) {
      Canvas.MoveTo(from[i].X, from[i].Y);
      Canvas.LineTo(to[i].X, to[i].Y);
    }
  }
};

class TPenTool : public TFreehandTool {
 public:
  void Press(TPaintContext& C, TPoint P) override {
    FCurve = TCurve{};
    DrawStartingDot(C, P);
  }
  void Move(TPaintContext& C, TPoint Last, TPoint P) override { PenStrokeTo(C, Last, P); }
  void Release(TPaintContext& C, TPoint Last, TPoint) override { FinishPenStroke(C, Last); }

  // The curve being collected (empty outside a curve stroke).
  const TCurve& Curve() const { return FCurve; }

 private:
  void PenStrokeTo(TPaintContext& C, TPoint Last, TPoint P) {
    const TColor color = C.Modes.Rainbow ? C.NextRainbowColor() : C.ButtonColor();
    // A curve is previewed on the screen only and drawn into the drawing at the release.
    if (C.Modes.Curve)
      FCurve.AddCurvePoint(Last);
    else
      StrokeSegment(C.Drawing.Canvas(), C, Last, P, color);
    StrokeSegment(C.Screen, C, Last, P, color);
  }

  void FinishPenStroke(TPaintContext& C, TPoint Last) {
    if (C.Modes.Curve) FCurve.FinishCurve(C, Last, C.ButtonColor());
  }

  TCurve FCurve;
};

class TEraserTool : public TFreehandTool {
 public:
  void Press(TPaintContext& C, TPoint P) override { DrawStartingDot(C, P); }
  void Move(TPaintContext& C, TPoint Last, TPoint P) override { EraserStrokeTo(C, Last, P); }
  void Release(TPaintContext&, TPoint, TPoint) override {}

 private:
  static void EraserStrokeTo(TPaintContext& C, TPoint Last, TPoint P) {
    StrokeSegment(C.Drawing.Canvas(), C, Last, P, clWhite);
    StrokeSegment(C.Screen, C, Last, P, clWhite);
  }
};
