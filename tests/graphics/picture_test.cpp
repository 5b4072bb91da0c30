#include "platform/graphics/Picture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/graphics/GraphicError.h"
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

TEST(Picture, KnowsKindsByExtensionIgnoringCase) {
  for (const char* known : {"bmp", ".BMP", "png", "JPG", ".jpeg", "gif", "ico", "cur", "svg", "tga", "tif", "TIFF",
                            "webp", "pcx", "xpm"})
    EXPECT_TRUE(TPicture::IsKnownExtension(known)) << known;
  for (const char* unknown : {"", ".", "wmf", "emf", "txt", "bmpx", "jp"})
    EXPECT_FALSE(TPicture::IsKnownExtension(unknown)) << unknown;
}

}  // namespace
