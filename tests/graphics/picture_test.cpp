#include "platform/graphics/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/graphics/BmpCodec.h"
#include "platform/graphics/GraphicError.h"
#include "platform/graphics/PictureHeader.h"
#include "tests/support/PictureDecoderInUse.h"
#include "tests/support/TempFolder.h"

namespace {

struct TSurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// A 4 x 3 surface: left half opaque red, right half fully transparent, one half-transparent
// blue pixel at (1, 2).
std::unique_ptr<SDL_Surface, TSurfaceFree> MakeSurface() {
  std::unique_ptr<SDL_Surface, TSurfaceFree> surface(
      SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
  for (int y = 0; y < 3; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < 4; ++x) row[x] = x < 2 ? 0xFFFF0000u : 0x00000000u;
  }
  reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + 2 * surface->pitch)[1] = 0x800000FFu;
  return surface;
}

TEST(Picture, LoadsAPngWithItsTransparency) {
  TTempFolder temp;
  const std::string path = temp / "Clip.PNG";
  ASSERT_EQ(IMG_SavePNG(MakeSurface().get(), path.c_str()), 0) << IMG_GetError();
  TPicture picture;
  picture.LoadFromFile(path);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Height(), 3);
  const TBitmap& bitmap = *picture.Graphic();
  EXPECT_TRUE(bitmap.AlphaChannel);
  EXPECT_EQ(bitmap.ScanLine(0)[0], 0xFFFF0000u);
  EXPECT_EQ(bitmap.ScanLine(2)[1], 0x800000FFu);  // not premultiplied
  EXPECT_EQ(bitmap.ScanLine(1)[3] >> 24, 0u);
}

TEST(Picture, AnOpaquePictureHasNoAlphaChannel) {
  TTempFolder temp;
  const std::string path = temp / "photo.jpg";
  auto surface = MakeSurface();
  SDL_FillRect(surface.get(), nullptr, 0xFF20C040u);
  ASSERT_EQ(IMG_SaveJPG(surface.get(), path.c_str(), 95), 0) << IMG_GetError();
  TPicture picture;
  picture.LoadFromFile(path);
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_FALSE(picture.Graphic()->AlphaChannel);
  const TPixel p = picture.Graphic()->ScanLine(1)[1];
  EXPECT_EQ(p >> 24, 0xFFu);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 0xC0, 8);
}

TEST(Picture, BmpFilesGoThroughTheBmpReaderAndKeepTheirPalette) {
  TPicture picture;
  picture.LoadFromFile(std::string(TD_FIXTURES) + "/bmp/good/pal4.bmp");
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->PixelFormat, pf4bit);
  EXPECT_EQ(picture.Graphic()->Palette.size(), 16u);
  EXPECT_EQ(picture.Width(), 7);
}

constexpr const char* kSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6' viewBox='0 0 10 6'>"
    "<rect x='0' y='0' width='5' height='6' fill='#00ff00'/></svg>";

TEST(Picture, RasterisesSvgAtItsOwnOrAGivenSize) {
  TPicture picture;
  picture.LoadFromMemory(kSvg, ".svg");
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 10);
  EXPECT_EQ(picture.Height(), 6);
  EXPECT_TRUE(picture.Graphic()->AlphaChannel);  // the right half is not painted
  EXPECT_EQ(picture.Graphic()->ScanLine(3)[1], 0xFF00FF00u);
  EXPECT_EQ(picture.Graphic()->ScanLine(3)[8] >> 24, 0u);

  picture.LoadFromMemory(kSvg, "SVG", 40, 24);
  EXPECT_EQ(picture.Width(), 40);
  EXPECT_EQ(picture.Height(), 24);
  EXPECT_EQ(picture.Graphic()->ScanLine(12)[10], 0xFF00FF00u);
  EXPECT_EQ(picture.Graphic()->ScanLine(12)[30] >> 24, 0u);
}

TEST(Picture, UnknownKindsAndUnreadableFilesRaiseAndKeepThePicture) {
  TTempFolder temp;
  TPicture picture;
  picture.LoadFromMemory(kSvg, "svg");
  const TBitmap* before = picture.Graphic();

  temp.Write("drawing.wmf", "anything");
  temp.Write("noextension", "anything");
  temp.Write("broken.png", "\x89PNG\r\n\x1a\n broken");
  temp.Write("empty.gif", "");
  const std::string failing[] = {temp / "drawing.wmf", temp / "noextension", temp / "broken.png",
                                 temp / "empty.gif",   temp / "missing.png", temp.Path() + "folder.png/",
                                 temp.Path()};
  for (const std::string& path : failing) EXPECT_THROW(picture.LoadFromFile(path), EGraphicError) << path;
  EXPECT_THROW(picture.LoadFromMemory("x", "doc"), EGraphicError);
  EXPECT_EQ(picture.Graphic(), before);

  picture.Clear();
  EXPECT_EQ(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
}

// The bytes of a file header claiming width x height, for a kind.
std::string PngClaiming(std::uint32_t width, std::uint32_t height) {
  std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
  for (std::uint32_t v : {width, height})
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>(v >> shift & 0xFF);
  return bytes + std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0') + std::string(64, '\0');
}

std::string GifClaiming(unsigned screenWidth, unsigned screenHeight, unsigned frameWidth, unsigned frameHeight) {
  auto le16 = [](unsigned v) { return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; };
  std::string bytes =
      "GIF89a" + le16(screenWidth) + le16(screenHeight) + std::string("\x80\0\0", 3) + std::string(6, '\0');
  bytes += std::string("\x21\xF9\x04\0\0\0\0\0", 8);  // a graphic control extension before the frame
  return bytes + "\x2C" + le16(0) + le16(0) + le16(frameWidth) + le16(frameHeight) + std::string(16, '\0');
}

std::string JpegClaiming(unsigned width, unsigned height) {
  auto be16 = [](unsigned v) { return std::string{static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)}; };
  std::string bytes("\xFF\xD8\xFF\xE0", 4);
  bytes += be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  return bytes + std::string("\xFF\xC0", 2) + be16(17) + "\x08" + be16(height) + be16(width) + std::string(64, '\0');
}

std::string Le16(unsigned v) { return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)}; }
std::string Le32(std::uint32_t v) { return Le16(v & 0xFFFF) + Le16(v >> 16); }
std::string Be16(unsigned v) { return {static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)}; }
std::string Be32(std::uint32_t v) { return Be16(v >> 16) + Be16(v & 0xFFFF); }

std::string TgaClaiming(unsigned width, unsigned height) {
  return std::string("\0\0\x02", 3) + std::string(9, '\0') + Le16(width) + Le16(height) + " \0" + std::string(64, '\0');
}

// A first directory with a few other entries around the two sizes: width as a SHORT, height as a LONG.
std::string TiffClaiming(std::uint32_t width, std::uint32_t height, bool bigEndian) {
  auto u16 = [&](unsigned v) { return bigEndian ? Be16(v) : Le16(v); };
  auto u32 = [&](std::uint32_t v) { return bigEndian ? Be32(v) : Le32(v); };
  auto entry = [&](unsigned tag, unsigned kind, std::uint32_t value) {
    return u16(tag) + u16(kind) + u32(1) + (kind == 3 ? u16(value) + u16(0) : u32(value));
  };
  std::string bytes = bigEndian ? std::string("MM\0*", 4) : std::string("II*\0", 4);
  bytes += u32(8) + u16(4) + entry(254, 4, 0) + entry(256, width > 0xFFFF ? 4 : 3, width) + entry(257, 4, height) +
           entry(259, 3, 1);
  return bytes + u32(0) + std::string(32, '\0');
}

std::string WebpExtendedClaiming(std::uint32_t width, std::uint32_t height) {
  auto le24 = [](std::uint32_t v) { return Le32(v).substr(0, 3); };
  return "RIFF" + Le32(30) + "WEBPVP8X" + Le32(10) + std::string(4, '\0') + le24(width - 1) + le24(height - 1) +
         std::string(16, '\0');
}

std::string PcxClaiming(unsigned width, unsigned height) {
  return std::string("\x0A\x05\x01\x08", 4) + Le16(10) + Le16(20) + Le16(10 + width - 1) + Le16(20 + height - 1) +
         std::string(116, '\0');
}

// An icon directory of one bitmap picture, whose height counts its mask too.
std::string IcoClaiming(std::uint32_t width, std::uint32_t height) {
  return std::string("\0\0\x01\0\x01\0", 6) + std::string(8, '\0') + Le32(40) + Le32(22) + Le32(40) + Le32(width) +
         Le32(height * 2) + std::string(32, '\0');
}

std::string LbmClaiming(unsigned width, unsigned height) {
  return "FORM" + Be32(60) + "ILBMANNO" + Be32(3) + "abc" + std::string(1, '\0') + "BMHD" + Be32(20) + Be16(width) +
         Be16(height) + std::string(16, '\0');
}

TEST(Picture, HeadersClaimingHugePicturesAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  };
  const Case cases[] = {
      {"huge.png", PngClaiming(100000, 100000), true},
      {"wide.png", PngClaiming(20000, 10), true},   // wider than the BMP reader takes
      {"many.png", PngClaiming(9000, 9000), true},  // more pixels than any screen's drawing
      {"max.png", PngClaiming(8192, 4608), false},  // at the limit: left to the decoder
      {"screen.gif", GifClaiming(60000, 60000, 1, 1), true},
      {"frame.gif", GifClaiming(2, 2, 65000, 65000), true},
      {"huge.jpg", JpegClaiming(65000, 65000), true},
      {"small.jpg", JpegClaiming(64, 48), false},
      {"huge.tga", TgaClaiming(65535, 65535), true},
      {"huge.tif", TiffClaiming(60000, 60000, false), true},
      {"huge.tiff", TiffClaiming(70000, 70000, true), true},
      {"huge.webp", WebpExtendedClaiming(16000000, 9000), true},
      {"huge.qoi", "qoif" + Be32(100000) + Be32(100000) + std::string("\x04\0", 2) + std::string(16, '\0'), true},
      {"huge.pcx", PcxClaiming(65000, 65000), true},
      {"huge.ppm", "P6\n# made far too big\n 70000 70000\n255\n" + std::string(16, '\0'), true},
      {"huge.ico", IcoClaiming(40000, 40000), true},
      {"huge.lbm", LbmClaiming(65535, 65535), true},
      {"huge.xcf", std::string("gimp xcf v011\0", 14) + Be32(60000) + Be32(60000) + std::string(32, '\0'), true},
  };
  TTempFolder temp;
  for (const Case& c : cases) {
    temp.Write(c.name, c.bytes);
    TPicture picture;
    try {
      picture.LoadFromFile(temp / c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const EGraphicError& error) {
      // Every one is damaged; the claims past the limits are refused by their size.
      EXPECT_EQ(std::string(error.what()).find("too large") != std::string::npos, c.refused)
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(picture.Graphic(), nullptr);
  }
}

TEST(Picture, HeaderSizesAreReadForEachKind) {
  const auto png = ClaimedSize(PngClaiming(300, 200), "PNG");
  ASSERT_TRUE(png);
  EXPECT_EQ(png->Width, 300);
  EXPECT_EQ(png->Height, 200);
  const auto gif = ClaimedSize(GifClaiming(10, 20, 30, 5), "GIF");
  ASSERT_TRUE(gif);
  EXPECT_EQ(gif->Width, 30);
  EXPECT_EQ(gif->Height, 20);
  const auto jpeg = ClaimedSize(JpegClaiming(640, 480), "JPG");
  ASSERT_TRUE(jpeg);
  EXPECT_EQ(jpeg->Width, 640);
  EXPECT_EQ(jpeg->Height, 480);
  // Short or foreign headers claim nothing; their decoder refuses them.
  EXPECT_FALSE(ClaimedSize(PngClaiming(300, 200).substr(0, 20), "PNG"));
  EXPECT_FALSE(ClaimedSize("GIF89a", "GIF"));
  EXPECT_FALSE(ClaimedSize(std::string("\xFF\xD8\xFF\xE0\0\x01", 6), "JPG"));
  EXPECT_FALSE(ClaimedSize(PngClaiming(300, 200), "XPM"));
}

// Each header as its decoder reads it (checked against files ImageMagick writes).
TEST(Picture, HeaderSizesOfTheOtherKinds) {
  struct Case {
    const char* type;
    std::string bytes;
    long long width, height;
  };
  const Case cases[] = {
      {"TGA", TgaClaiming(123, 45), 123, 45},
      {"TIF", TiffClaiming(123, 45, false), 123, 45},
      {"TIF", TiffClaiming(70000, 45, true), 70000, 45},
      {"WEBP",
       "RIFF" + Le32(40) + "WEBPVP8 " + Le32(20) + std::string("\0\0\0\x9d\x01*", 6) + Le16(123) + Le16(45) +
           std::string(8, '\0'),
       123, 45},
      {"WEBP", "RIFF" + Le32(40) + "WEBPVP8L" + Le32(20) + "/" + Le32(122 | 44 << 14) + std::string(8, '\0'), 123, 45},
      {"WEBP", WebpExtendedClaiming(123, 45), 123, 45},
      {"QOI", "qoif" + Be32(123) + Be32(45) + std::string("\x04\0", 2), 123, 45},
      {"PCX", PcxClaiming(123, 45), 123, 45},
      {"PNM", "P1 123\t45 ", 123, 45},
      {"PNM", "P5\n#comment 9 9\n123\n45\n255\n", 123, 45},
      {"ICO", IcoClaiming(123, 45), 123, 45},
      {"CUR", std::string("\0\0\x02\0\x01\0", 6) + std::string(8, '\0') + Le32(0) + Le32(22) + PngClaiming(64, 32), 64,
       32},
      {"LBM", LbmClaiming(123, 45), 123, 45},
      {"XCF", std::string("gimp xcf file\0", 14) + Be32(123) + Be32(45) + std::string(8, '\0'), 123, 45},
      {"SVG", "<svg width=\"1.5in\" height=\"36pt\"/>", 144, 48},
      {"SVG", "<svg\nviewBox=\"0 0 123 45\"\n xmlns=\"http://www.w3.org/2000/svg\">", 123, 45},
  };
  for (const Case& c : cases) {
    const auto size = ClaimedSize(c.bytes, c.type);
    ASSERT_TRUE(size) << c.type << " " << c.width;
    EXPECT_EQ(size->Width, c.width) << c.type;
    EXPECT_EQ(size->Height, c.height) << c.type;
  }
  // Damaged headers claim nothing; their decoder refuses them.
  for (const auto& [type, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"TGA", std::string("\0\0\x02", 3)},
           {"TIF", TiffClaiming(123, 45, false).substr(0, 20)},
           {"TIF", std::string("II*\0", 4) + Le32(4000)},
           {"WEBP", "RIFF" + Le32(40) + "WEBPVP8 " + std::string(20, '\0')},
           {"PCX", PcxClaiming(123, 45).substr(0, 60)},
           {"PNM", "P7 123 45"},
           {"PNM", "P6 # no size"},
           {"LBM", "FORM" + Be32(60) + "ILBMANNO" + Be32(4000)},
           {"XCF", std::string("gimp xcf v011", 13)},
           {"SVG", "<svg width=\"2em\" height=\"10\">"},
           {"SVG", "<html></html>"},
       })
    EXPECT_FALSE(ClaimedSize(bytes, type)) << type;
}

// A drawing's claimed size is its size: one larger than any screen is refused unread, as any
// picture claiming it, even where it would be drawn smaller.
TEST(Picture, DrawingsClaimingHugeSizesAreRefused) {
  TTempFolder temp;
  temp.Write("strip.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100%\" viewBox=\"0,0,60000,100\">"
             "<rect width=\"60000\" height=\"100\" fill=\"#00ff00\"/></svg>");
  TPicture picture;
  EXPECT_THROW(picture.LoadFromFile(temp / "strip.svg"), EGraphicError);
  EXPECT_THROW(picture.LoadFromFile(temp / "strip.svg", TDecodeLimits::Fitting(96, 96)), EGraphicError);
  EXPECT_TRUE(picture.Empty());
  // A size asked for explicitly is still kept within the limits, at the drawing's proportions.
  struct Case {
    TClaimedSize claimed, fitted;
  };
  // clang-format off
  const Case cases[] = {
      {{800, 600}, {800, 600}},                // within the limits: as it is
      {{9600, 9600}, {6144, 6144}},            // too many pixels: the same proportions, at most the limit
      {{50000, 25000}, {8688, 4344}},
      {{60000, 100}, {16384, 27}},             // too wide
      {{1, 1000000}, {1, 16384}},
  };
  // clang-format on
  for (const Case& c : cases) {
    const TClaimedSize fitted = FittedWithinLimits(c.claimed, kMaxPicturePixels);
    EXPECT_EQ(fitted.Width, c.fitted.Width) << c.claimed.Width << " x " << c.claimed.Height;
    EXPECT_EQ(fitted.Height, c.fitted.Height) << c.claimed.Width << " x " << c.claimed.Height;
    EXPECT_TRUE(WithinLimits(fitted, kMaxPicturePixels));
  }
}

TEST(Picture, ReloadingReplacesEveryPropertyAndAFailureKeepsThePixels) {
  TTempFolder temp;
  TPicture picture;
  picture.LoadFromFile(std::string(TD_FIXTURES) + "/bmp/good/pal4.bmp");
  picture.LoadFromMemory(kSvg, "svg", 40, 24);  // another size
  ASSERT_NE(picture.Graphic(), nullptr);
  EXPECT_EQ(picture.Graphic()->PixelFormat, pf32bit);
  EXPECT_TRUE(picture.Graphic()->Palette.empty());
  EXPECT_TRUE(picture.Graphic()->AlphaChannel);
  // The same size again, now without transparent parts.
  picture.LoadFromMemory(
      "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6' "
      "fill='#ff0000'/></svg>",
      "svg", 40, 24);
  EXPECT_FALSE(picture.Graphic()->AlphaChannel);
  EXPECT_EQ(picture.Graphic()->ScanLine(12)[30], 0xFFFF0000u);
  const std::vector<TPixel> before(picture.Graphic()->Bits(), picture.Graphic()->Bits() + 40 * 24);
  temp.Write("broken.png", "\x89PNG\r\n\x1a\n broken");
  EXPECT_THROW(picture.LoadFromFile(temp / "broken.png"), EGraphicError);
  EXPECT_THROW(picture.LoadFromMemory(PngClaiming(100000, 100000), "png"), EGraphicError);
  EXPECT_THROW(picture.LoadFromFile(std::string(TD_FIXTURES) + "/bmp/bad/huge_claim_tiny_data.bmp"), EGraphicError);
  ASSERT_EQ(picture.Width(), 40);
  EXPECT_EQ(std::vector<TPixel>(picture.Graphic()->Bits(), picture.Graphic()->Bits() + 40 * 24), before);
}

TEST(Picture, KnowsKindsByExtensionIgnoringCase) {
  for (const char* known :
       {"bmp", ".BMP", "png", "JPG", ".jpeg", "gif", "ico", "cur", "svg", "tga", "tif", "TIFF", "webp", "pcx", "xpm"})
    EXPECT_TRUE(TPicture::IsKnownExtension(known)) << known;
  for (const char* unknown : {"", ".", "wmf", "emf", "txt", "bmpx", "jp"})
    EXPECT_FALSE(TPicture::IsKnownExtension(unknown)) << unknown;
}

// Hostile files made for the image decoding library's readers (scripts/make-picture-fixtures.py).
const std::set<std::string> kLibraryBreakers = {"frame-from-signature.gif", "endless-dashes.svg"};

// Files that claim huge pictures in ways a check by name misses: each is refused before any
// decoder runs (a decoder that ran would fail or take the memory, as a 35-byte GIF named .png
// once took 3.4 GB).
TEST(Picture, HostileFilesAreRefusedBeforeAnyDecoderRuns) {
  const std::string folder = std::string(TD_FIXTURES) + "/pictures/hostile/";
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (kLibraryBreakers.contains(entry.path().filename().string())) continue;
    ++files;
    TPicture picture;
    try {
      picture.LoadFromFile(entry.path().string());
      ADD_FAILURE() << entry.path() << " loaded";
    } catch (const EGraphicError& error) {
      EXPECT_EQ(std::string(error.what()).find("cannot decode"), std::string::npos) << error.what();
    }
    EXPECT_EQ(picture.Graphic(), nullptr);
  }
  EXPECT_GE(files, 12);
}

// Files whose headers pass every check but which make the library's readers take gigabytes and
// minutes: their decoder process is stopped at its limits, this process unharmed.
TEST(Picture, FilesBreakingTheLibrarysReadersCostOnlyTheirDecoderProcess) {
  const std::string folder = std::string(TD_FIXTURES) + "/pictures/hostile/";
  for (const std::string& name : kLibraryBreakers) {
    TPicture picture;
    try {
      picture.LoadFromFile(folder + name, TDecodeLimits::Fitting(96, 96));
      ADD_FAILURE() << name << " loaded";
    } catch (const EGraphicError& error) {
      EXPECT_NE(std::string(error.what()).find("cannot decode picture"), std::string::npos) << error.what();
    }
    EXPECT_EQ(picture.Graphic(), nullptr);
    EXPECT_EQ(PictureDecoders()->Running(), 0);
  }
}

// The content tells the kind, whatever the name; only TGA, which has no signature, goes by name.
TEST(Picture, FilesAreDecodedAsTheKindTheirContentShows) {
  TTempFolder temp;
  ASSERT_EQ(IMG_SavePNG(MakeSurface().get(), (temp / "really-a-png.gif").c_str()), 0) << IMG_GetError();
  const std::string tga = std::string("\0\0\x02", 3) + std::string(9, '\0') + Le16(2) + Le16(1) + "\x18\x20" +
                          std::string("\x00\x00\xFF\xFF\x00\x00", 6);  // top-down: red, blue
  temp.Write("two.tga", tga);
  temp.Write("two-named.tif", tga);
  std::filesystem::copy_file(std::string(TD_FIXTURES) + "/bmp/good/pal4.bmp", temp / "really-a-bmp.png");
  TPicture picture;
  picture.LoadFromFile(temp / "really-a-png.gif");
  EXPECT_EQ(picture.Width(), 4);
  EXPECT_EQ(picture.Graphic()->ScanLine(2)[1], 0x800000FFu);
  picture.LoadFromFile(temp / "two.tga");
  EXPECT_EQ(picture.Width(), 2);
  EXPECT_EQ(picture.Graphic()->ScanLine(0)[0], 0xFFFF0000u);
  EXPECT_EQ(picture.Graphic()->ScanLine(0)[1], 0xFF0000FFu);
  EXPECT_THROW(picture.LoadFromFile(temp / "two-named.tif"), EGraphicError);
  picture.LoadFromFile(temp / "really-a-bmp.png");
  EXPECT_EQ(picture.Graphic()->PixelFormat, pf4bit);  // through the BMP reader
  // Kinds the library knows but whose header is not checked here are refused.
  // clang-format off
  temp.Write("image.png", std::string("\0\0\0\x1C" "ftypavif", 12) + std::string(64, '\0'));
  // clang-format on
  EXPECT_THROW(picture.LoadFromFile(temp / "image.png"), EGraphicError);
}

// A picture file past any sane size is refused before it is read: a sparse file of 100 MB
// beginning with a valid picture is neither read whole nor decoded. BMP files have their own
// limit, the largest picture's.
TEST(Picture, HugeFilesAreRefusedUnread) {
  TTempFolder temp;
  const std::string path = temp / "sparse.png";
  ASSERT_EQ(IMG_SavePNG(MakeSurface().get(), path.c_str()), 0) << IMG_GetError();
  std::filesystem::resize_file(path, 100ull << 20);
  TPicture picture;
  try {
    picture.LoadFromFile(path);
    ADD_FAILURE() << "a 100 MB file was read";
  } catch (const EGraphicError& error) {
    EXPECT_NE(std::string(error.what()).find("too large"), std::string::npos) << error.what();
  }
  std::filesystem::resize_file(path, kMaxPictureFileSize);
  EXPECT_NO_THROW(picture.LoadFromFile(path));
}

// Not a number is no size: the drawing takes its view box, or is refused without one.
TEST(Picture, DrawingSizesThatAreNoNumbersAreIgnored) {
  for (const char* bytes : {"<svg width=\"nan\" height=\"NaN\" viewBox=\"0 0 12 5\">",
                            "<svg width=\"inf\" height=\"-infinity\" viewBox=\"0 0 12 5\">",
                            "<svg width=\"12\" height=\"5\" viewBox=\"0 0 nan 7\">"}) {
    const auto size = ClaimedSize(bytes, "SVG");
    ASSERT_TRUE(size) << bytes;
    EXPECT_EQ(size->Width, 12) << bytes;
    EXPECT_EQ(size->Height, 5) << bytes;
  }
  EXPECT_FALSE(ClaimedSize("<svg width=\"nan\" height=\"nan\">", "SVG"));
  EXPECT_FALSE(ClaimedSize("<svg width=\"5\" viewBox=\"0 0 1e999 5\">", "SVG"));
  TPicture picture;
  picture.LoadFromMemory(
      "<svg xmlns='http://www.w3.org/2000/svg' width='nan' height='nan' viewBox='0 0 12 5'>"
      "<rect width='12' height='5' fill='#00ff00'/></svg>",
      "svg");
  EXPECT_EQ(picture.Width(), 12);
  EXPECT_EQ(picture.Height(), 5);
}

// Header checks that read each kind as its decoder does: what the decoder passes over before
// the size is passed over here too, and every way of storing the size is read.
TEST(Picture, HeadersAreReadAsTheirDecodersReadThem) {
  struct Case {
    const char* type;
    std::string bytes;
    long long width, height;
  };
  auto tiffEntry = [](unsigned tag, unsigned kind, std::uint32_t value) {
    return Le16(tag) + Le16(kind) + Le32(1) + Le32(value);
  };
  const std::string sof = std::string("\xFF\xC0", 2) + Be16(11) + "\x08" + Be16(45) + Be16(123);
  const Case cases[] = {
      {"GIF", GifClaiming(1, 1, 123, 45).insert(19, "stray\x01"), 123, 45},
      {"JPG", std::string("\xFF\xD8\xFF\xD3", 4) + sof, 123, 45},
      {"JPG", std::string("\xFF\xD8junk\xFF\x00\xFF\xFF", 10) + sof, 123, 45},
      {"TIF", std::string("II*\0", 4) + Le32(8) + Le16(2) + tiffEntry(256, 9, 123) + tiffEntry(257, 8, 45), 123, 45},
      {"TIF",
       std::string("II*\0", 4) + Le32(8) + Le16(3) + tiffEntry(256, 1, 7) + tiffEntry(257, 3, 45) +
           tiffEntry(256, 4, 123),
       123, 45},  // the tag twice: the larger counts
      {"LBM", LbmClaiming(1, 1) + "BMHD" + Be32(20) + Be16(123) + Be16(45), 123, 45},
      {"XPM", "/* XPM */\nstatic char *x[] = {\n\" 123  45 2 1 \",\n\"a c #fff\",\n", 123, 45},
      {"XV", "P7 332\r\n#IMGINFO:1x1\n#END_OF_COMMENTS\n123 45 255\n", 123, 45},
  };
  for (const Case& c : cases) {
    const auto size = ClaimedSize(c.bytes, c.type);
    ASSERT_TRUE(size) << c.type << " " << c.width;
    EXPECT_EQ(size->Width, c.width) << c.type;
    EXPECT_EQ(size->Height, c.height) << c.type;
  }
  for (const auto& [type, bytes] : std::vector<std::pair<const char*, std::string>>{
           {"GIF", GifClaiming(1, 1, 123, 45).substr(0, 27) + ";"},
           {"JPG", std::string("\xFF\xD8\xFF\xDA", 4) + Be16(2) + sof},  // a scan first
           {"TIF", std::string("II*\0", 4) + Le32(8) + Le16(2) + tiffEntry(256, 9, 0xFFFFFFF0u) + tiffEntry(257, 3, 5)},
           {"TIF", std::string("II*\0", 4) + Le32(8) + Le16(2) + tiffEntry(256, 16, 123) + tiffEntry(257, 3, 5)},
           {"XPM", "/* XPM */\n\"123 45 99999999 1\""},
           {"XPM", "/* XPM */\n\"123 -45 1 1\""},
           {"XV", "P7 332\n#BUILTIN:x\n#END_OF_COMMENTS\n123 45 255\n"},
       })
    EXPECT_FALSE(ClaimedSize(bytes, type)) << type;
  EXPECT_THROW(CheckClaimedSize("GIF89a", "GIF", kMaxPicturePixels), EGraphicError);
}

// A FIFO under a picture's name (or a folder) is refused at once: an ordinary open would wait
// for a writer for good. Should a load still wait, a writer is opened to free it and the test fails.
TEST(Picture, FifosAreRefusedWithoutWaiting) {
  TTempFolder temp;
  const std::string fifos[] = {temp / "clip.png", temp / "page.bmp"};
  for (const std::string& fifo : fifos) ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::future<int> refusals = std::async(std::launch::async, [&] {
    int refused = 0;
    TPicture picture;
    TBitmap bitmap;
    for (const std::string& fifo : fifos) {
      try {
        picture.LoadFromFile(fifo);
      } catch (const EGraphicError&) {
        ++refused;
      }
      try {
        bitmap.LoadFromFile(fifo);
      } catch (const EGraphicError&) {
        ++refused;
      }
    }
    return refused;
  });
  if (refusals.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "a load waits on a FIFO";
    for (int round = 0; round < 4; ++round)
      for (const std::string& fifo : fifos)
        if (const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK); fd >= 0) ::close(fd);
  }
  EXPECT_EQ(refusals.get(), 4);
}

}  // namespace
