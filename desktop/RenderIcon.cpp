// Build tool: renders an SVG picture to a square PNG of each size asked for.
// Usage: td_render_icon SOURCE.svg OUTPUT_FOLDER SIZE...; writes OUTPUT_FOLDER/SIZExSIZE.png.
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct TSurfaceFree {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

bool Render(const char* source, int size, const std::string& output) {
  SDL_RWops* file = SDL_RWFromFile(source, "rb");
  if (!file) return false;
  std::unique_ptr<SDL_Surface, TSurfaceFree> picture(IMG_LoadSizedSVG_RW(file, size, size));
  SDL_RWclose(file);
  return picture && picture->w == size && picture->h == size && IMG_SavePNG(picture.get(), output.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s SOURCE.svg OUTPUT_FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    const std::string output = std::string(argv[2]) + "/" + argv[i] + "x" + argv[i] + ".png";
    if (size <= 0 || !Render(argv[1], size, output)) {
      std::fprintf(stderr, "%s: cannot render %s at %s: %s\n", argv[0], argv[1], argv[i], IMG_GetError());
      return 1;
    }
  }
  return 0;
}
