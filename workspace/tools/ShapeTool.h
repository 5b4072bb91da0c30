#pragma once
// What the shape tools share: a rubber band shown in XOR on the screen while the shape is
// dragged out from the press (drawing a band twice restores the screen), and at the release the
// shape committed into the drawing and onto the screen in the chosen colour, whichever button
// dragged it: plain or in rainbow steps, and as eight upright copies on the multi-pen star of
// its centre.
#include "workspace/tools/PaintTool.h"

class TShapeTool : public TPaintTool {
 public:
  TKind Kind() const override { return TKind::Shape; }
  void Press(TPaintContext& C, TPoint P) override { StartRubberBand(C, P); }
  void Move(TPaintContext& C, TPoint, TPoint P) override { MoveRubberBand(C, P); }
  void Release(TPaintContext& C, TPoint, TPoint P) override {
    EndRubberBand(C);
    CommitShape(C, P);
  }

 protected:
  // A filled shape's band is a thin outline; an outline's band shows the real thickness.
  explicit TShapeTool(bool Filled) : FFilled(Filled) {}

  // The band's figure on the screen for the rectangle the drag spans.
  virtual void DrawBand(TCanvas& Canvas, const TRect& R) const = 0;
  // The shape from the press to P, committed into the drawing and onto the screen; by default
  // the shape of the rectangle they span (Shape), as an outline or filled.
  virtual void CommitShape(TPaintContext& C, TPoint P);
  // One shape in the rectangle R on a canvas, its pen and brush set: plain or in rainbow colours.
  virtual void Shape(TPaintContext& C, TCanvas& Canvas, TRect R) const = 0;

  // Lines of steps of about 2 pixels, so that each can take its own rainbow colour.
  static void StepLine(TPaintContext& C, TCanvas& Canvas, TPoint From, TPoint To);
  TPoint Start() const { return FStart; }
  bool Filled() const { return FFilled; }

 private:
  void StartRubberBand(TPaintContext& C, TPoint P);
  void MoveRubberBand(TPaintContext& C, TPoint P);
  void EndRubberBand(TPaintContext& C);
  void DrawRubberBand(TPaintContext& C) const { DrawBand(C.Screen, FShapeRect); }
  void CommitOutline(TPaintContext& C, const TRect& R) const;
  void CommitFilled(TPaintContext& C, const TRect& R) const;
  // Shape, or its eight upright copies of the same size centred on the star of R's centre.
  void MultiPenShape(TPaintContext& C, TCanvas& Canvas, TRect R) const;

  bool FFilled = false;
  TPoint FStart;
  TRect FShapeRect;
};
