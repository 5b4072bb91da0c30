// Pictures put into the drawing bring no colour of their own making, and the shipped colouring
// pages keep every outlined area closed at every screen size, so that the fill tool fills each
// area alone and fully.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <set>
#include <vector>

#include "pictures/PictureRules.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/SharpStretch.h"

namespace {

// Pixels as 0x00RRGGBB for comparing; alpha set only where the test gives it.
std::vector<TPixel> Rows(const TBitmap& b) {
  std::vector<TPixel> out;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) out.push_back(b.ScanLine(y)[x] & 0xFFFFFF);
  return out;
}

TBitmap* Make(TBitmap& b, int w, int h, std::vector<TPixel> pixels, bool alpha = false) {
  b.SetSize(w, h);
  for (int i = 0; i < w * h; ++i) b.Bits()[i] = pixels[i];
  b.AlphaChannel = alpha;
  return &b;
}

constexpr TPixel K = 0xFF000000, W = 0xFFFFFFFF, R = 0xFFFF0000, G = 0xFF00FF00;

TEST(SharpStretch, WritesOnlyThePicturesOwnPixels) {
  struct Case {
    const char* name;
    int w, h;
    std::vector<TPixel> picture;
    bool alpha;
    TRect dest;  // in a 4 x 4 target of green
    std::vector<TPixel> expected;
  };
  const TPixel g = 0x00FF00, k = 0, w = 0xFFFFFF, r = 0xFF0000;
  // clang-format off
  const Case cases[] = {
      {"grows by repeating pixels", 2, 2, {R, W, W, K}, false, {0, 0, 4, 4},
       {r, r, w, w, r, r, w, w, w, w, k, k, w, w, k, k}},
      {"shrinks to the darkest of each box", 4, 4, {W, W, R, W, W, K, W, W, W, W, W, W, W, W, W, R}, false, {0, 0, 2, 2},
       {k, r, g, g, w, r, g, g, g, g, g, g, g, g, g, g}},
      {"clips at the target's edges", 2, 2, {R, W, W, K}, false, {-2, 2, 2, 6},
       {g, g, g, g, g, g, g, g, w, w, g, g, w, w, g, g}},
      {"leaves transparent parts alone, writes the rest opaque", 2, 1, {0x10FF0000, 0x90000000}, true, {0, 0, 2, 1},
       {g, k, g, g, g, g, g, g, g, g, g, g, g, g, g, g}},
  };
  // clang-format on
  for (const Case& c : cases) {
    TBitmap picture, target;
    Make(picture, c.w, c.h, c.picture, c.alpha);
    Make(target, 4, 4, std::vector<TPixel>(16, G));
    SharpStretchDraw(target, c.dest, picture);
    EXPECT_EQ(Rows(target), c.expected) << c.name;
    for (int i = 0; i < 16; ++i) EXPECT_EQ(target.Bits()[i] >> 24, 0xFFu) << c.name;
  }
}

// 4-connected areas of white pixels, numbered from 1; 0 for other pixels.
std::vector<int> WhiteAreas(const TBitmap& b, const TRect& r) {
  const int w = r.Width(), h = r.Height();
  std::vector<int> label(static_cast<std::size_t>(w) * h, 0);
  std::vector<int> stack;
  int next = 0;
  auto white = [&](int x, int y) { return (b.ScanLine(r.Top + y)[r.Left + x] & 0xFFFFFF) == 0xFFFFFF; };
  for (int start = 0; start < w * h; ++start) {
    if (label[start] || !white(start % w, start / w)) continue;
    label[start] = ++next;
    stack.push_back(start);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % w, y = i / w;
      const int around[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
      for (const auto& n : around) {
        if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
        const int j = n[1] * w + n[0];
        if (label[j] || !white(n[0], n[1])) continue;
        label[j] = next;
        stack.push_back(j);
      }
    }
  }
  return label;
}

// A page pixel that drawing pixel i of size pixels shows: the first of those it covers when the
// page shrinks, the one under its centre when the page grows.
int SourceOf(int i, int size, int pageSize) {
  const std::int64_t d = size, s = pageSize;
  return static_cast<int>(d < s ? i * s / d : (2 * i + 1) * s / (2 * d));
}

std::vector<std::string> ShippedColouringPages() {
  std::vector<std::string> pages;
  const std::filesystem::path root = std::filesystem::path(TD_FIXTURES) / ".." / ".." / "samples" / "Bmps";
  for (const auto& folder : std::filesystem::directory_iterator(root))
    for (const auto& file : std::filesystem::directory_iterator(folder.path())) pages.push_back(file.path().string());
  std::sort(pages.begin(), pages.end());
  return pages;
}

TEST(ShippedColouringPages, StayBlackAndWhiteWithEveryAreaClosedAtEveryScreenSize) {
  const std::vector<std::string> pages = ShippedColouringPages();
  ASSERT_GE(pages.size(), 90u);
  // Screens from the smallest the program is made for to 4k: the drawing area is the screen less
  // the panels around it. Every page where it shrinks; where it grows (larger screens take long
  // to check) one page in five.
  struct Screen {
    int width, height;
    bool everyPage;
  };
  const Screen screens[] = {{1024, 768, true}, {1366, 768, true}, {1920, 1080, false}, {3840, 2160, false}};
  for (std::size_t index = 0; index < pages.size(); ++index) {
    const std::string& path = pages[index];
    TBitmap page;
    page.LoadFromFile(path);
    const std::vector<int> sourceAreas = WhiteAreas(page, page.BoundsRect());
    for (const Screen& screen : screens) {
      if (!screen.everyPage && index % 5 != 0) continue;
      SCOPED_TRACE(path + " on " + std::to_string(screen.width) + "x" + std::to_string(screen.height));
      TBitmap drawing(screen.width - 163, screen.height - 94);
      const TRect dest = FitAndCentre(drawing.BoundsRect(), page.Width(), page.Height());
      SharpStretchDraw(drawing, dest, page);
      std::set<TPixel> colours;
      for (int y = dest.Top; y < dest.Bottom; ++y)
        for (int x = dest.Left; x < dest.Right; ++x) colours.insert(drawing.ScanLine(y)[x] & 0xFFFFFF);
      EXPECT_EQ(colours, (std::set<TPixel>{0x000000, 0xFFFFFF}));
      // Each white area of the drawing lies within one white area of the page: no outline broke.
      const std::vector<int> areas = WhiteAreas(drawing, dest);
      std::vector<int> sourceOf(areas.empty() ? 1 : *std::max_element(areas.begin(), areas.end()) + 1, 0);
      int merged = 0;
      for (int y = 0; y < dest.Height(); ++y)
        for (int x = 0; x < dest.Width(); ++x) {
          const int area = areas[static_cast<std::size_t>(y) * dest.Width() + x];
          if (!area) continue;
          const int sx = SourceOf(x, dest.Width(), page.Width());
          const int sy = SourceOf(y, dest.Height(), page.Height());
          const int source = sourceAreas[static_cast<std::size_t>(sy) * page.Width() + sx];
          if (!sourceOf[area]) sourceOf[area] = source;
          merged += source == 0 || sourceOf[area] != source;
        }
      EXPECT_EQ(merged, 0);
    }
  }
}

}  // namespace
