/*
 * Turns a font name, style and height into glyph bitmaps and cell metrics. A request goes to the
 * engine, which resolves name and style to a file through fontconfig, opens that file with
 * FreeType at the height, and remembers both results. The face sets its size and metrics once on
 * construction, then renders glyphs as they are asked for and keeps them. Text is walked as UTF-8,
 * one code point at a time. Faces live until the engine is destroyed, so pointers to them and
 * their glyphs stay good until then.
 */
#include "platform/graphics/FontEngine.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <optional>

namespace {

// Installed families that stand for the fonts the program's design names, best first.
struct TFontAlias {
  std::string_view Name;
  std::vector<std::string_view> Families;
};

const std::vector<TFontAlias>& FontAliases() {
  static const std::vector<TFontAlias> aliases = {
      {"Comic Sans MS", {"Comic Neue"}},
      {"Arial", {"Liberation Sans", "Arimo"}},
      // A rounded sans of medium weight; Quicksand's bold face answers bold requests.
      {"Bauhaus Md BT", {"Quicksand Medium", "Quicksand", "Comfortaa", "M PLUS Rounded 1c", "Varela Round"}},
      {"MS Sans Serif", {"DejaVu Sans", "Liberation Sans"}},
      {"Tahoma", {"DejaVu Sans", "Liberation Sans"}},
  };
  return aliases;
}

// The cast matters: std::tolower is undefined for negative values, which bytes above 0x7F become
// where char is signed. Comparing sizes first keeps the iteration over b in range.
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// What fontconfig picked for one family request.
struct TFontMatch {
  std::string Path;
  int Index = 0;
  std::vector<std::string> Families;
  int Weight = FC_WEIGHT_REGULAR;
  int Slant = FC_SLANT_ROMAN;
  // fontconfig's own configuration answers a style the file lacks with a synthetic one and
  // reports the requested weight or slant; these say so.
  bool SyntheticBold = false;
  bool SyntheticSlant = false;

  bool IsFamily(std::string_view family) const {
    return std::any_of(Families.begin(), Families.end(), [&](const std::string& f) { return SameName(f, family); });
  }
  bool IsBold() const { return Weight >= FC_WEIGHT_DEMIBOLD && !SyntheticBold; }
  bool IsItalic() const { return Slant != FC_SLANT_ROMAN && !SyntheticSlant; }
  bool Fits(bool bold, bool italic) const { return (!bold || IsBold()) && (!italic || IsItalic()); }

  // Asks for synthesis of just the styles that were requested and that the file lacks; a bold
  // italic request met by a true bold upright face gives Embolden false and Oblique true.
  TFontFile ToFile(bool bold, bool italic) const {
    return {Path, Index, Families.empty() ? std::string() : Families.front(), bold && !IsBold(), italic && !IsItalic()};
  }
};

struct TPatternDeleter {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using TPattern = std::unique_ptr<FcPattern, TPatternDeleter>;

std::optional<TFontMatch> MatchFamily(const std::string& family, bool bold, bool italic) {
  TPattern pattern(FcPatternCreate());
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
  // Both substitutions have to run before FcFontMatch: the first applies the configuration's
  // rules, the second fills in properties still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  TPattern match(FcFontMatch(nullptr, pattern.get(), &result));
  if (!match) return std::nullopt;

  TFontMatch m;
  FcChar8* text = nullptr;
  if (FcPatternGetString(match.get(), FC_FILE, 0, &text) != FcResultMatch) return std::nullopt;
  // The string belongs to the match pattern, so it is copied before the pattern is destroyed on
  // return.
  m.Path = reinterpret_cast<const char*>(text);
  FcPatternGetInteger(match.get(), FC_INDEX, 0, &m.Index);
  FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &m.Weight);
  FcPatternGetInteger(match.get(), FC_SLANT, 0, &m.Slant);
  FcBool embolden = FcFalse;
  if (FcPatternGetBool(match.get(), FC_EMBOLDEN, 0, &embolden) == FcResultMatch) m.SyntheticBold = embolden;
  FcMatrix* matrix = nullptr;
  if (FcPatternGetMatrix(match.get(), FC_MATRIX, 0, &matrix) == FcResultMatch && matrix)
    m.SyntheticSlant = matrix->xy != 0;
  for (int i = 0; FcPatternGetString(match.get(), FC_FAMILY, i, &text) == FcResultMatch; ++i)
    m.Families.emplace_back(reinterpret_cast<const char*>(text));
  return m;
}

std::vector<std::string_view> CandidateFamilies(std::string_view name) {
  for (const TFontAlias& alias : FontAliases())
    if (SameName(alias.Name, name)) return alias.Families;
  return {name};
}

}  // namespace

TFontFile ResolveFontFile(std::string_view name, TFontStyles style) {
  const bool bold = style & fsBold;
  const bool italic = style & fsItalic;
  // The first installed candidate whose own faces have the style; otherwise the first installed
  // candidate, styled synthetically.
  std::optional<TFontMatch> firstInstalled;
  for (std::string_view family : CandidateFamilies(name)) {
    std::optional<TFontMatch> m = MatchFamily(std::string(family), bold, italic);
    // fontconfig answers with some other font when the family is not installed, so the reported
    // names decide whether the candidate really exists.
    if (!m || !m->IsFamily(family)) continue;
    if (m->Fits(bold, italic)) return m->ToFile(bold, italic);
    if (!firstInstalled) firstInstalled = m;
  }
  if (firstInstalled) return firstInstalled->ToFile(bold, italic);
  // fontconfig answers a family it does not know with its default sans.
  std::optional<TFontMatch> fallback = MatchFamily(name.empty() ? "sans-serif" : std::string(name), bold, italic);
  if (fallback) return fallback->ToFile(bold, italic);
  return {};
}

// ---------------------------------------------------------------------------------------------

TFontFace::TFontFace(FT_Library library, const TFontFile& file, int height) : FFile(file) {
  FT_Face face = nullptr;
  if (file.Path.empty() || FT_New_Face(library, file.Path.c_str(), file.Index, &face) != 0) return;
  if (!FT_IS_SCALABLE(face)) {
    FT_Done_Face(face);
    return;
  }
  FFace = face;
  SetSize(height);
}

TFontFace::~TFontFace() {
  if (FFace) FT_Done_Face(FFace);
}

namespace {

// Rounds up, forgiving the error of the division that produced x.
int CeilPixels(double x) { return static_cast<int>(std::ceil(x - 1e-6)); }

}  // namespace

// Sizes the face the way the original platform reads a font height: the cell spans the font's
// Windows ascent and descent (the OS/2 table), which bound every glyph of a well-made font.
void TFontFace::SetSize(int height) {
  if (height == 0) height = TFont().Height;
  // Heights beyond any screen are capped, so a stray value cannot ask for gigantic glyph bitmaps.
  constexpr int kLargest = 2000;
  height = std::clamp(height, -kLargest, kLargest);
  const double unitsPerEm = FFace->units_per_EM > 0 ? FFace->units_per_EM : 2048;
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
  // FreeType marks a missing OS/2 table with version 0xFFFF.
  const bool hasOs2 = os2 && os2->version != 0xFFFF;
  double ascent = FFace->ascender;
  double descent = -FFace->descender;
  if (hasOs2 && os2->usWinAscent + os2->usWinDescent > 0) {
    ascent = os2->usWinAscent;
    descent = os2->usWinDescent;
  }
  if (ascent + descent <= 0) {
    ascent = 0.8 * unitsPerEm;
    descent = 0.2 * unitsPerEm;
  }

  // A negative height is the em size itself; a positive one is scaled so that ascent plus descent
  // fill it. With 2048 units per em, ascent 1854 and descent 434, height 20 gives 20 * 2048 / 2288
  // = 17.9 pixels per em, then Ascent 17 (16.2 rounded up) and Descent 3. Height -20 gives 20
  // pixels per em, Ascent 19 and Descent 5, a cell of 24.
  const double ppem = std::max(1.0, height < 0 ? -height : height * unitsPerEm / (ascent + descent));
  // Sizes are in 64ths of a point, and at 72 dpi a point is one pixel.
  FT_Set_Char_Size(FFace, 0, static_cast<FT_F26Dot6>(std::lround(ppem * 64)), 72, 72);
  const double scale = ppem / unitsPerEm;

  TFaceMetrics& m = FMetrics;
  m.Ascent = CeilPixels(ascent * scale);
  // Rounding both up could make the cell a pixel taller than the height asked for, so for a cell
  // height the descent takes what the ascent leaves.
  m.Descent = height < 0 ? CeilPixels(descent * scale) : std::max(0, height - m.Ascent);

  m.UnderlineThickness = std::max(1, static_cast<int>(std::lround(FFace->underline_thickness * scale)));
  m.UnderlineThickness = std::min(m.UnderlineThickness, std::max(1, m.Descent));
  // underline_position is the centre of the line; keep the whole line inside the cell.
  int underline = static_cast<int>(std::lround(-FFace->underline_position * scale - m.UnderlineThickness / 2.0));
  const int lowest = m.Descent - m.UnderlineThickness;
  // With Descent 4 and thickness 1 the offset may be 1 to 3, leaving a row free under the
  // baseline; with Descent 1 there is no room for that and it becomes 0.
  m.UnderlineOffset = lowest >= 1 ? std::clamp(underline, 1, lowest) : std::max(0, lowest);

  const double strikeSize = hasOs2 && os2->yStrikeoutSize > 0 ? os2->yStrikeoutSize : FFace->underline_thickness;
  const double strikePos = hasOs2 && os2->yStrikeoutPosition > 0 ? os2->yStrikeoutPosition : 0.26 * unitsPerEm;
  m.StrikeOutThickness = std::max(1, static_cast<int>(std::lround(strikeSize * scale)));
  m.StrikeOutOffset = std::max(1, static_cast<int>(std::lround(strikePos * scale)));

  // Rendering x here relies on the size set above: the glyph goes into the cache, which is not
  // cleared.
  m.AveCharWidth = hasOs2 && os2->xAvgCharWidth > 0 ? static_cast<int>(std::lround(os2->xAvgCharWidth * scale))
                                                    : Glyph(U'x').Advance;
  m.AveCharWidth = std::max(1, m.AveCharWidth);
}

const TGlyph& TFontFace::Glyph(char32_t code) {
  if (code < FAscii.size() && FAscii[code]) return *FAscii[code];
  auto found = FGlyphs.find(code);
  if (found == FGlyphs.end()) found = FGlyphs.emplace(code, Render(code)).first;
  // Addresses of unordered_map elements survive rehashing, so this pointer stays valid as more
  // glyphs are added.
  if (code < FAscii.size()) FAscii[code] = &found->second;
  return found->second;
}

int TFontFace::TextWidth(std::string_view utf8) {
  int width = 0;
  for (std::size_t pos = 0; pos < utf8.size();) width += Glyph(NextCodePoint(utf8, pos)).Advance;
  return width;
}

namespace {

// Copies a rendered FreeType bitmap into coverage bytes; monochrome bitmaps become 0 or 255.
bool CopyCoverage(const FT_Bitmap& bitmap, TGlyph& glyph) {
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && bitmap.pixel_mode != FT_PIXEL_MODE_MONO) return false;
  glyph.Width = static_cast<int>(bitmap.width);
  glyph.Rows = static_cast<int>(bitmap.rows);
  glyph.Coverage.assign(static_cast<std::size_t>(glyph.Width) * glyph.Rows, 0);
  for (int y = 0; y < glyph.Rows; ++y) {
    // Rows in FreeType's bitmap are pitch bytes apart, which may include padding; Coverage is
    // packed at Width bytes per row.
    const unsigned char* row = bitmap.buffer + static_cast<std::ptrdiff_t>(y) * bitmap.pitch;
    std::uint8_t* out = glyph.Coverage.data() + static_cast<std::size_t>(y) * glyph.Width;
    if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY) {
      const unsigned levels = bitmap.num_grays > 1 ? bitmap.num_grays - 1 : 255;
      for (int x = 0; x < glyph.Width; ++x) out[x] = static_cast<std::uint8_t>(row[x] * 255u / levels);
    } else {
      // One bit per pixel, highest bit first: x = 10 tests mask 0x20 of byte 1.
      for (int x = 0; x < glyph.Width; ++x) out[x] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
    }
  }
  return true;
}

}  // namespace

TGlyph TFontFace::Render(char32_t code) {
  TGlyph glyph;
  if (code < 0x20 || code == 0x7F) return glyph;
  const FT_UInt index = FT_Get_Char_Index(FFace, code);
  // Embedded bitmaps are refused because the slant below works on outlines.
  if (FT_Load_Glyph(FFace, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
  FT_GlyphSlot slot = FFace->glyph;
  if (FFile.Oblique) FT_GlyphSlot_Oblique(slot);
  if (FFile.Embolden) FT_GlyphSlot_Embolden(slot);
  // Read after the synthetic styles, since emboldening can widen the advance. It is in 64ths of a
  // pixel and rounded to the nearest: 480 (7.5 pixels) gives (480 + 32) >> 6 = 8.
  glyph.Advance = static_cast<int>((slot->advance.x + 32) >> 6);
  // A failure from here on loses the ink only; the advance is already set, so the text keeps its
  // spacing.
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
  if (CopyCoverage(slot->bitmap, glyph)) {
    glyph.Left = slot->bitmap_left;
    glyph.Top = slot->bitmap_top;
  }
  return glyph;
}

// ---------------------------------------------------------------------------------------------

TFontEngine& TFontEngine::Instance() {
  static TFontEngine engine;
  return engine;
}

TFontEngine::TFontEngine() {
  FcInit();
  if (FT_Init_FreeType(&FLibrary) != 0) FLibrary = nullptr;
}

TFontEngine::~TFontEngine() {
  // Faces go first: FT_Done_FreeType also frees the library's open faces, and ~TFontFace would
  // then release them a second time.
  FFaces.clear();
  if (FLibrary) FT_Done_FreeType(FLibrary);
}

const TFontFile& TFontEngine::Resolve(std::string_view name, TFontStyles style) {
  // Underline and strike-out do not affect the file, so they are left out of the key.
  const unsigned styleKey = style & (fsBold | fsItalic);
  auto key = std::make_pair(std::string(name), styleKey);
  auto found = FFiles.find(key);
  if (found == FFiles.end()) found = FFiles.emplace(std::move(key), ResolveFontFile(name, styleKey)).first;
  return found->second;
}

// Keyed by file rather than font name, so names that resolve alike share one face and glyph cache.
// A face that failed to open is kept too, and its file is not tried again at that height.
TFontFace* TFontEngine::OpenFace(const TFontFile& file, int height) {
  auto key = std::make_tuple(file.Path, file.Index, file.Embolden, file.Oblique, height);
  auto found = FFaces.find(key);
  if (found == FFaces.end())
    found = FFaces.emplace(std::move(key), std::make_unique<TFontFace>(FLibrary, file, height)).first;
  return found->second->Valid() ? found->second.get() : nullptr;
}

TFontFace* TFontEngine::Face(const TFont& font) {
  const auto sameFace = [](const TFont& a, const TFont& b) {
    return a.Height == b.Height && ((a.Style ^ b.Style) & (fsBold | fsItalic)) == 0 && a.Name == b.Name;
  };
  if (FLastFace && sameFace(font, FLastFont)) return FLastFace;
  if (!FLibrary) return nullptr;
  TFontFace* face = OpenFace(Resolve(font.Name, font.Style), font.Height);
  // A file that FreeType cannot open gives way to the default sans.
  if (!face) face = OpenFace(Resolve("sans-serif", font.Style), font.Height);
  if (face) {
    FLastFont = font;
    FLastFace = face;
  }
  return face;
}

// ---------------------------------------------------------------------------------------------

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  constexpr char32_t kReplacement = 0xFFFD;
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int length = 0;
  char32_t code = 0;
  char32_t minimum = 0;
  // clang-format off
  if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1F; minimum = 0x80; }
  else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0F; minimum = 0x800; }
  else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07; minimum = 0x10000; }
  // clang-format on
  if (length == 0 || pos + length > text.size()) {
    ++pos;
    return kReplacement;
  }
  for (int i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0) != 0x80) {
      ++pos;
      return kReplacement;
    }
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    code = code << 6 | (next & 0x3F);
  }
  // Refuses overlong forms, surrogates and values beyond Unicode. C0 80 decodes to 0, below the
  // minimum 0x80 of two bytes, and so yields two U+FFFD, one per call.
  if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    ++pos;
    return kReplacement;
  }
  pos += length;
  return code;
}

// fontconfig loses a few hundred bytes once while parsing the system's configuration files; the
// leak checker of sanitizer builds would report every program that draws text.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
#endif
