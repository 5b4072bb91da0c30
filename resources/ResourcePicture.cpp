/*
 * Looks a resource up by name and has TPicture read its bytes at the requested size, turning both
 * a missing name and a std::exception from the loading into false.
 */
#include "resources/ResourcePicture.h"

#include <exception>

#include "resources/Resources.h"

bool LoadResourcePicture(std::string_view name, int width, int height, TPicture& picture) {
  const TResource* resource = FindResource(name);
  if (!resource) return false;
  try {
    picture.LoadFromMemory(resource->Data, resource->Extension, width, height);
  } catch (const std::exception&) {
    return false;
  }
  return true;
}

bool RenderResourcePicture(std::string_view name, int width, int height, TBitmap& out) {
  TPicture picture;
  if (!LoadResourcePicture(name, width, height, picture)) {
    // Drops whatever the caller's bitmap held before.
    out.SetSize(0, 0);
    return false;
  }
  out.Assign(*picture.Graphic());
  return true;
}
