#include "platform/graphics/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/GraphicError.h"
#include "platform/graphics/PictureHeader.h"
#include "tests/support/TempFolder.h"

namespace {

struct TSurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

// A 4 x 3 surface: left half opaque red, right half fully transparent, one half-transparent
// blue pixel at (1, 2).
std::unique_ptr<SDL_Surface, TSurfaceFree> MakeSurface() {
  std::unique_ptr<SDL_Surface, TSurfaceFree> surface(SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888));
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
  std::string bytes = "GIF89a" + le16(screenWidth) + le16(screenHeight) + std::string("\x80\0\0", 3) + std::string(6, '\0');
  bytes += std::string("\x21\xF9\x04\0\0\0\0\0", 8);  // a graphic control extension before the frame
  return bytes + "\x2C" + le16(0) + le16(0) + le16(frameWidth) + le16(frameHeight) + std::string(16, '\0');
}

std::string JpegClaiming(unsigned width, unsigned height) {
  auto be16 = [](unsigned v) { return std::string{static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)}; };
  std::string bytes("\xFF\xD8\xFF\xE0", 4);
  bytes += be16(16) + std::string("JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 14);
  return bytes + std::string("\xFF\xC0", 2) + be16(17) + "\x08" + be16(height) + be16(width) + std::string(64, '\0');
}

TEST(Picture, HeadersClaimingHugePicturesAreRefusedBeforeDecoding) {
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  };
  const Case cases[] = {
      {"huge.png", PngClaiming(100000, 100000), true},
      {"wide.png", PngClaiming(20000, 10), true},        // wider than the BMP reader takes
      {"many.png", PngClaiming(9000, 9000), true},       // more pixels than any screen's drawing
      {"max.png", PngClaiming(8192, 4608), false},       // at the limit: left to the decoder
      {"screen.gif", GifClaiming(60000, 60000, 1, 1), true},
      {"frame.gif", GifClaiming(2, 2, 65000, 65000), true},
      {"huge.jpg", JpegClaiming(65000, 65000), true},
      {"small.jpg", JpegClaiming(64, 48), false},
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
      EXPECT_EQ(std::string(error.what()).find("too large") != std::string::npos, c.refused) << c.name << ": " << error.what();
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
  EXPECT_FALSE(ClaimedSize(PngClaiming(300, 200), "TGA"));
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
  picture.LoadFromMemory("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='6'><rect width='10' height='6' fill='#ff0000'/></svg>",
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
  for (const char* known : {"bmp", ".BMP", "png", "JPG", ".jpeg", "gif", "ico", "cur", "svg", "tga", "tif", "TIFF",
                            "webp", "pcx", "xpm"})
    EXPECT_TRUE(TPicture::IsKnownExtension(known)) << known;
  for (const char* unknown : {"", ".", "wmf", "emf", "txt", "bmpx", "jp"})
    EXPECT_FALSE(TPicture::IsKnownExtension(unknown)) << unknown;
}

}  // namespace
