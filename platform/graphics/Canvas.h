#pragma once
// Drawing onto a surface bitmap. A bitmap's own canvas draws on the whole bitmap; a control's
// canvas draws on its window's backing bitmap with an origin and a clip rectangle, so that
// canvas point (0, 0) is the control's top-left corner. Nothing is anti-aliased.
#include <functional>
#include <span>
#include <string_view>

#include "platform/graphics/Bitmap.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Geometry.h"

enum TPenStyle { psSolid, psClear };
enum TPenMode { pmCopy, pmXor, pmNot };
enum TBrushStyle { bsSolid, bsClear };
enum TFillStyle { fsSurface, fsBorder };

struct TPen {
  TColor Color = clBlack;
  int Width = 1;
  TPenStyle Style = psSolid;
  TPenMode Mode = pmCopy;
};

struct TBrush {
  TColor Color = clWhite;
  TBrushStyle Style = bsSolid;
};

struct TSize {
  int cx = 0;
  int cy = 0;
};

class TCanvas {
 public:
  explicit TCanvas(TBitmap* surface = nullptr);
  virtual ~TCanvas() = default;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Where the canvas draws: the surface bitmap, the surface point of canvas (0, 0), and the clip
  // rectangle in canvas coordinates (always also clipped to the surface). A new surface starts
  // unclipped; reading Pixels outside the clip gives clNone.
  void SetSurface(TBitmap* surface, TPoint origin = {0, 0});
  void SetClipRect(const TRect& clip);
  void ResetClipRect();  // back to the whole surface
  TBitmap* Surface() const { return FSurface; }
  TPoint Origin() const { return FOrigin; }
  TRect ClipRect() const;  // in canvas coordinates

  // The area the drawing operations touched since it was last taken, in surface coordinates
  // (already clipped); taking it starts a new one. The canvas's owner takes it to learn what an
  // operation changed.
  TRect TakeChanged();
  // Every drawing operation reports the area it touched here.
  void NoteChanged(const TRect& surfaceRect);

  // Lines: the end pixel of a 1-pixel line is left out; wide pens have round ends and joins.
  TPoint PenPos;
  void MoveTo(int x, int y);
  void LineTo(int x, int y);
  // A chain of cubic Bezier curves: first point, then (control, control, end) per curve.
  void PolyBezier(std::span<const TPoint> points);

  // Shapes: outline in the pen, inside in the brush; corners in either order; right and bottom
  // exclusive. A clear brush leaves the inside alone, a clear pen draws no outline.
  void Rectangle(int x1, int y1, int x2, int y2);
  void Rectangle(const TRect& r) { Rectangle(r.Left, r.Top, r.Right, r.Bottom); }
  void Ellipse(int x1, int y1, int x2, int y2);
  void Ellipse(const TRect& r) { Ellipse(r.Left, r.Top, r.Right, r.Bottom); }
  void FillRect(const TRect& r);   // with the brush, no outline
  void FrameRect(const TRect& r);  // one-pixel frame in the brush colour

  TColor Pixels(int x, int y) const;  // clNone outside the canvas
  void SetPixels(int x, int y, TColor color);

  // Fills with the brush the 4-connected area around (x, y): fsSurface, the pixels of exactly
  // that colour; fsBorder, the pixels up to that border colour.
  void FloodFill(int x, int y, TColor color, TFillStyle style);

  // Copies source rectangle to destination rectangle: 1:1 when the sizes are equal, otherwise
  // stretched (shrinking averages the source area). Clipped at both canvases' edges.
  void CopyRect(const TRect& dest, const TCanvas& source, const TRect& sourceRect);
  void Draw(int x, int y, const TBitmap& picture);
  void StretchDraw(const TRect& dest, const TBitmap& picture);

  // Text with FreeType in the canvas font; the brush (unless clear) fills behind it.
  void TextOut(int x, int y, std::string_view text);
  int TextWidth(std::string_view text) const;
  int TextHeight(std::string_view text) const;
  TSize TextExtent(std::string_view text) const;

 protected:
  // A canvas that draws for someone else (a control's, on its window) passes each touched area on.
  virtual void Changed(const TRect&) {}

 private:
  TRect FChanged;
  TBitmap* FSurface = nullptr;
  TPoint FOrigin;
  TRect FClip;
  bool FHasClip = false;
};

// Width nested one-pixel frames just inside rect, top and left in topColor, bottom and right
// in bottomColor; rect comes back shrunk by width.
void Frame3D(TCanvas& canvas, TRect& rect, TColor topColor, TColor bottomColor, int width);

// Text formatting flags of DrawText.
enum : unsigned {
  DT_LEFT = 0x0,
  DT_CENTER = 0x1,
  DT_RIGHT = 0x2,
  DT_VCENTER = 0x4,
  DT_BOTTOM = 0x8,
  DT_WORDBREAK = 0x10,
  DT_SINGLELINE = 0x20,
  DT_EXPANDTABS = 0x40,
  DT_NOCLIP = 0x100,
  DT_CALCRECT = 0x400,
  DT_NOPREFIX = 0x800,
};

// Draws text into rect with the canvas font; with DT_CALCRECT it only measures, setting rect's
// right and bottom to the text's extent. Returns the height of the text.
int DrawText(TCanvas& canvas, std::string_view text, TRect& rect, unsigned format);
