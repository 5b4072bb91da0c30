// Canvas text: TextOut and the text measures of TCanvas, and DrawText. Glyphs come from the font
// engine's cache as 8-bit coverage and are blended onto the surface in the font colour.
#include <algorithm>
#include <cstdint>

#include "platform/graphics/Canvas.h"
#include "platform/graphics/CanvasRaster.h"
#include "platform/graphics/FontEngine.h"
#include "platform/graphics/TextLayout.h"

namespace {

TFontFace* FaceOf(const TCanvas& canvas) { return TFontEngine::Instance().Face(canvas.Font); }

// The pixel covering dst by coverage/255 with src: every channel d + (s - d) * coverage / 255,
// rounded, computed two channels at a time in 16-bit lanes.
inline TPixel Blend(TPixel dst, TPixel src, unsigned coverage) {
  constexpr std::uint32_t kLanes = 0x00FF00FF;
  const unsigned keep = 255 - coverage;
  std::uint32_t rb = (src & kLanes) * coverage + (dst & kLanes) * keep + 0x00800080;
  std::uint32_t ag = (src >> 8 & kLanes) * coverage + (dst >> 8 & kLanes) * keep + 0x00800080;
  rb = (rb + (rb >> 8 & kLanes)) >> 8 & kLanes;
  ag = (ag + (ag >> 8 & kLanes)) & ~kLanes;
  return rb | ag;
}

// Puts text pixels onto a canvas's surface within a clip rectangle and gathers the area it
// touched, which Finish reports to the canvas. Takes canvas coordinates.
class TTextPainter {
 public:
  TTextPainter(TCanvas& canvas, const TRect& clip)
      : FCanvas(canvas), FSurface(canvas.Surface()), FOrigin(canvas.Origin()) {
    if (!FSurface) return;
    const TRect surface = FSurface->BoundsRect().Offsetted(-FOrigin.X, -FOrigin.Y);
    FClip = clip.Intersected(canvas.ClipRect()).Intersected(surface).Offsetted(FOrigin.X, FOrigin.Y);
  }

  bool Visible() const { return FSurface && !FClip.IsEmpty(); }

  // The pixel a colour becomes on this surface (a colour table's nearest colour where it has one).
  TPixel PixelOf(TColor color) const { return raster::SurfacePixel(*FSurface, color); }

  // Fills a rectangle with an opaque pixel.
  void Fill(const TRect& rect, TPixel pixel) {
    const TRect r = Clipped(rect);
    if (r.IsEmpty()) return;
    for (int y = r.Top; y < r.Bottom; ++y) raster::FillPixels(FSurface->ScanLine(y) + r.Left, r.Width(), pixel);
    Touch(r);
  }

  // Draws the glyphs of a text with its pen starting at (x, baseline); returns the pen's end.
  int Run(TFontFace& face, int x, int baseline, std::string_view text, TPixel ink) {
    for (std::size_t pos = 0; pos < text.size();) {
      const TGlyph& glyph = face.Glyph(NextCodePoint(text, pos));
      DrawGlyph(glyph, x + glyph.Left, baseline - glyph.Top, ink);
      x += glyph.Advance;
    }
    return x;
  }

  // Underline and strike-out lines from left to right, as the style asks.
  void Decorate(const TFaceMetrics& m, TFontStyles style, int left, int right, int baseline, TPixel ink) {
    if (style & fsUnderline) Underline(m, left, right, baseline, ink);
    if (style & fsStrikeOut) {
      const int top = baseline - m.StrikeOutOffset;
      Fill({left, top, right, top + m.StrikeOutThickness}, ink);
    }
  }

  void Underline(const TFaceMetrics& m, int left, int right, int baseline, TPixel ink) {
    const int top = baseline + m.UnderlineOffset;
    Fill({left, top, right, top + m.UnderlineThickness}, ink);
  }

  void Finish() { FCanvas.NoteChanged(FTouched); }

 private:
  // A canvas rectangle in surface coordinates, clipped.
  TRect Clipped(const TRect& rect) const { return rect.Offsetted(FOrigin.X, FOrigin.Y).Intersected(FClip); }

  void Touch(const TRect& surfaceRect) { FTouched = FTouched.United(surfaceRect); }

  void DrawGlyph(const TGlyph& glyph, int left, int top, TPixel ink) {
    const TRect box = Bounds(left, top, glyph.Width, glyph.Rows);
    const TRect r = Clipped(box);
    if (r.IsEmpty()) return;
    const int dx = r.Left - (box.Left + FOrigin.X);
    const int dy = r.Top - (box.Top + FOrigin.Y);
    for (int y = 0; y < r.Height(); ++y) {
      const std::uint8_t* coverage = glyph.Coverage.data() + static_cast<std::size_t>(y + dy) * glyph.Width + dx;
      TPixel* pixel = FSurface->ScanLine(r.Top + y) + r.Left;
      for (int x = 0; x < r.Width(); ++x) {
        const unsigned c = coverage[x];
        if (c == 255)
          pixel[x] = ink;
        else if (c != 0)
          pixel[x] = Blend(pixel[x], ink, c);
      }
    }
    Touch(r);
  }

  TCanvas& FCanvas;
  TBitmap* FSurface;
  TPoint FOrigin;
  TRect FClip;     // surface coordinates
  TRect FTouched;  // surface coordinates
};

}  // namespace

void TCanvas::TextOut(int x, int y, std::string_view text) {
  TFontFace* face = FaceOf(*this);
  if (!face) return;
  const int width = face->TextWidth(text);
  PenPos = {x + width, y};
  TTextPainter painter(*this, ClipRect());
  if (!painter.Visible()) return;
  const TPixel ink = painter.PixelOf(Font.Color);
  const int baseline = y + face->Metrics().Ascent;
  if (Brush.Style == bsSolid) painter.Fill({x, y, x + width, y + face->CellHeight()}, painter.PixelOf(Brush.Color));
  painter.Run(*face, x, baseline, text, ink);
  painter.Decorate(face->Metrics(), Font.Style, x, x + width, baseline, ink);
  painter.Finish();
}

int TCanvas::TextWidth(std::string_view text) const {
  TFontFace* face = FaceOf(*this);
  return face ? face->TextWidth(text) : 0;
}

int TCanvas::TextHeight(std::string_view) const {
  TFontFace* face = FaceOf(*this);
  return face ? face->CellHeight() : 0;
}

TSize TCanvas::TextExtent(std::string_view text) const {
  TFontFace* face = FaceOf(*this);
  return face ? TSize{face->TextWidth(text), face->CellHeight()} : TSize{};
}

// ---------------------------------------------------------------------------------------------

namespace {

// Draws laid-out lines of DrawText: each line aligned in the rectangle, on the brush when it is
// solid, with its tab-separated runs at their tab stops and its marked characters underlined.
class TTextBlock {
 public:
  TTextBlock(TCanvas& canvas, TFontFace& face, const TRect& rect, unsigned format)
      : FCanvas(canvas),
        FFace(face),
        FRect(rect),
        FFormat(format),
        FTabWidth((format & DT_EXPANDTABS) ? 8 * face.Metrics().AveCharWidth : 0),
        FMeasure([&face](std::string_view s) { return face.TextWidth(s); }) {}

  std::vector<TTextLine> Layout(std::string_view text) const {
    return LayoutText(text, FFormat, FRect.Width(), FTabWidth, FMeasure);
  }

  // The top of the first line: a single line may sit in the middle or at the bottom.
  int FirstTop(std::size_t lineCount) const {
    const int lineHeight = FFace.CellHeight();
    if (lineCount == 1 || (FFormat & DT_SINGLELINE)) {
      if (FFormat & DT_VCENTER) return FRect.Top + (FRect.Height() - lineHeight) / 2;
      if (FFormat & DT_BOTTOM) return FRect.Bottom - lineHeight;
    }
    return FRect.Top;
  }

  int LineLeft(int width) const {
    if (FFormat & DT_CENTER) return FRect.Left + (FRect.Width() - width) / 2;
    if (FFormat & DT_RIGHT) return FRect.Right - width;
    return FRect.Left;
  }

  void Draw(const std::vector<TTextLine>& lines) {
    TTextPainter painter(FCanvas, (FFormat & DT_NOCLIP) ? FCanvas.ClipRect() : FRect);
    if (!painter.Visible()) return;
    int top = FirstTop(lines.size());
    for (const TTextLine& line : lines) {
      DrawLine(painter, line, top);
      top += FFace.CellHeight();
    }
    painter.Finish();
  }

 private:
  int PenOffset(std::string_view text, std::size_t offset) const {
    return TextLineWidth(text.substr(0, offset), FTabWidth, FMeasure);
  }

  void DrawLine(TTextPainter& painter, const TTextLine& line, int top) {
    const TFaceMetrics& metrics = FFace.Metrics();
    const TPixel ink = painter.PixelOf(FCanvas.Font.Color);
    const int left = LineLeft(line.Width);
    const int baseline = top + metrics.Ascent;
    if (FCanvas.Brush.Style == bsSolid)
      painter.Fill({left, top, left + line.Width, top + FFace.CellHeight()}, painter.PixelOf(FCanvas.Brush.Color));

    const std::string_view text = line.Text;
    for (std::size_t start = 0;;) {
      const std::size_t tab = FTabWidth > 0 ? text.find('\t', start) : std::string_view::npos;
      const std::size_t end = tab == std::string_view::npos ? text.size() : tab;
      painter.Run(FFace, left + PenOffset(text, start), baseline, text.substr(start, end - start), ink);
      if (end == text.size()) break;
      start = end + 1;
    }
    painter.Decorate(metrics, FCanvas.Font.Style, left, left + line.Width, baseline, ink);
    for (std::size_t mark : line.Marked) {
      std::size_t next = mark;
      const int x = left + PenOffset(text, mark);
      painter.Underline(metrics, x, x + FFace.Glyph(NextCodePoint(text, next)).Advance, baseline, ink);
    }
  }

  TCanvas& FCanvas;
  TFontFace& FFace;
  TRect FRect;
  unsigned FFormat;
  int FTabWidth;
  TTextMeasure FMeasure;
};

}  // namespace

int DrawText(TCanvas& canvas, std::string_view text, TRect& rect, unsigned format) {
  TFontFace* face = FaceOf(canvas);
  if (!face) {
    if (format & DT_CALCRECT) rect = {rect.Left, rect.Top, rect.Left, rect.Top};
    return 0;
  }
  TTextBlock block(canvas, *face, rect, format);
  const std::vector<TTextLine> lines = block.Layout(text);
  const int height = static_cast<int>(lines.size()) * face->CellHeight();
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const TTextLine& line : lines) widest = std::max(widest, line.Width);
    rect.Right = rect.Left + widest;
    rect.Bottom = rect.Top + height;
    return height;
  }
  block.Draw(lines);
  return height;
}
