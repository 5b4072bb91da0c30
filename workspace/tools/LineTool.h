#pragma once
// The line: a straight line from the press to the release, drawn in steps (each its own rainbow
// colour in rainbow mode); the multi-pen draws the eight lines between the turned end points.
#include "workspace/tools/ShapeTool.h"

class TLineTool : public TShapeTool {
 public:
  TLineTool() : TShapeTool(false) {}

 private:
  void DrawBand(TCanvas& Canvas, const TRect& R) const override {
    Canvas.MoveTo(R.Left, R.Top);
    Canvas.LineTo(R.Right, R.Bottom);
  }
  void CommitShape(TPaintContext& C, TPoint P) override {
    C.DrawOnBoth([&](TCanvas& canvas) {
      UsePen(canvas, C.Color, C.Width);
      ShapeLine(C, canvas, Start(), P);
    });
  }
  void Shape(TPaintContext& C, TCanvas& Canvas, TRect R) const override {
    StepLine(C, Canvas, {R.Left, R.Top}, {R.Right, R.Bottom});
  }
  static void ShapeLine(TPaintContext& C, TCanvas& Canvas, TPoint From, TPoint To) {
    if (!C.Modes.MultiPen) {
      StepLine(C, Canvas, From, To);
      return;
    }
    std::array<TPoint, 8> from, to;
    if (!C.MultiPenPoints(From, from) || !C.MultiPenPoints(To, to)) return;
    for (int i = 0; i < 8; ++i) StepLine(C, Canvas, from[i], to[i]);
  }
};
