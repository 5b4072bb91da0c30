#pragma once
// Fonts for canvas text. A font's name and style resolve through fontconfig to a font file (once
// per name and style); FreeType faces are kept per file and height, and rendered glyphs per face.
// The engine is used from the user-interface thread only, like every canvas.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Font.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

// The file that stands for a font name and style. Synthetic styles make up for what the file lacks
// (a bold or italic request that only a regular face could answer).
struct TFontFile {
  std::string Path;
  int Index = 0;       // face within the file
  std::string Family;  // the family fontconfig reports for the file
  bool Embolden = false;
  bool Oblique = false;
};

// Resolves a font name and its bold and italic styles to an installed file. Names of fonts the
// program was designed with map to installed look-alikes; any other name falls back to
// fontconfig's default sans. Throws nothing: a system without any font gives an empty Path.
TFontFile ResolveFontFile(std::string_view name, TFontStyles style);

// A rendered glyph: 8-bit coverage, placed relative to the pen position on the baseline.
struct TGlyph {
  int Left = 0;  // ink's left column from the pen position
  int Top = 0;   // ink's top row above the baseline
  int Width = 0;
  int Rows = 0;
  int Advance = 0;                     // whole pixels to the next pen position
  std::vector<std::uint8_t> Coverage;  // Width x Rows, 0 (none) .. 255 (full)
};

// Vertical metrics of a face at one height, in whole pixels. The text cell is Ascent + Descent
// high with the baseline Ascent rows below its top.
struct TFaceMetrics {
  int Ascent = 0;
  int Descent = 0;
  int AveCharWidth = 0;
  int UnderlineOffset = 1;  // top row of the underline, rows below the baseline
  int UnderlineThickness = 1;
  int StrikeOutOffset = 0;  // top row of the strike-out line, rows above the baseline
  int StrikeOutThickness = 1;
};

// One font file opened at one height, with its glyph cache.
class TFontFace {
 public:
  // height as TFont::Height: negative is the em size in pixels, positive the cell height.
  TFontFace(FT_LibraryRec_* library, const TFontFile& file, int height);
  ~TFontFace();
  TFontFace(const TFontFace&) = delete;
  TFontFace& operator=(const TFontFace&) = delete;

  bool Valid() const { return FFace != nullptr; }
  const TFontFile& File() const { return FFile; }
  const TFaceMetrics& Metrics() const { return FMetrics; }
  int CellHeight() const { return FMetrics.Ascent + FMetrics.Descent; }

  // The glyph of a character; control characters have neither ink nor advance.
  const TGlyph& Glyph(char32_t code);
  // The sum of the advances of a UTF-8 text.
  int TextWidth(std::string_view utf8);

 private:
  void SetSize(int height);
  TGlyph Render(char32_t code);

  TFontFile FFile;
  FT_FaceRec_* FFace = nullptr;
  TFaceMetrics FMetrics;
  std::array<const TGlyph*, 128> FAscii{};  // fast path into FGlyphs for ASCII
  std::unordered_map<char32_t, TGlyph> FGlyphs;
};

// Owner of the FreeType library and of every cache.
class TFontEngine {
 public:
  static TFontEngine& Instance();
  ~TFontEngine();
  TFontEngine(const TFontEngine&) = delete;
  TFontEngine& operator=(const TFontEngine&) = delete;

  // The file for a name and style, resolved at the first request and remembered.
  const TFontFile& Resolve(std::string_view name, TFontStyles style);
  // The face for a font; nullptr only when no font file can be opened at all.
  TFontFace* Face(const TFont& font);

 private:
  TFontEngine();
  TFontFace* OpenFace(const TFontFile& file, int height);

  FT_LibraryRec_* FLibrary = nullptr;
  std::map<std::pair<std::string, unsigned>, TFontFile> FFiles;
  std::map<std::tuple<std::string, int, bool, bool, int>, std::unique_ptr<TFontFace>> FFaces;
  // The last font asked for and its face: labels draw many texts in one font.
  TFont FLastFont;
  TFontFace* FLastFace = nullptr;
};

// Decodes the UTF-8 character at text[pos] and moves pos past it; malformed bytes decode to
// U+FFFD one byte at a time.
char32_t NextCodePoint(std::string_view text, std::size_t& pos);
