#include "platform/backend/BareWaylandWindows.h"

#include <SDL.h>
#include <SDL_vulkan.h>

#include <cstdint>
#include <cstring>

namespace {

// The two surface extensions SDL looks for before it makes a Vulkan window on Wayland; the
// layout of VkExtensionProperties.
constexpr const char* kSurfaceExtensions[] = {"VK_KHR_surface", "VK_KHR_wayland_surface"};
constexpr std::uint32_t kExtensionCount = 2;
struct TExtensionProperties {
  char ExtensionName[256];
  std::uint32_t Version;
};
constexpr std::int32_t kSuccess = 0;     // VK_SUCCESS
constexpr std::int32_t kIncomplete = 5;  // VK_INCOMPLETE
constexpr std::int32_t kNoLayer = -6;    // VK_ERROR_LAYER_NOT_PRESENT

// vkEnumerateInstanceExtensionProperties: the surface extensions, and no layers.
extern "C" std::int32_t EnumerateSurfaceExtensions(const char* layer, std::uint32_t* count,
                                                   TExtensionProperties* properties) {
  if (layer) {
    *count = 0;
    return kNoLayer;
  }
  if (!properties) {
    *count = kExtensionCount;
    return kSuccess;
  }
  const std::uint32_t given = *count < kExtensionCount ? *count : kExtensionCount;
  for (std::uint32_t i = 0; i < given; ++i) {
    std::memset(&properties[i], 0, sizeof properties[i]);
    std::strncpy(properties[i].ExtensionName, kSurfaceExtensions[i], sizeof properties[i].ExtensionName - 1);
    properties[i].Version = 1;
  }
  *count = given;
  return given < kExtensionCount ? kIncomplete : kSuccess;
}

bool Offered = false;

}  // namespace

// The loader's one entry point, found by SDL in the program itself (the executable exports it:
// see the backend's link options). Only the question SDL asks before any instance exists is
// answered; everything else is absent, as in a loader with no drivers.
extern "C" __attribute__((visibility("default"))) void (*vkGetInstanceProcAddr(void* instance, const char* name))() {
  if (!instance && name && std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0)
    return reinterpret_cast<void (*)()>(&EnumerateSurfaceExtensions);
  return nullptr;
}

// SDL opens the loader it is given with dlopen; the empty name is the program itself.
bool OfferBareWaylandWindows() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (Offered || !driver || std::strcmp(driver, "wayland") != 0) return Offered;
  Offered = SDL_Vulkan_LoadLibrary("") == 0;
  return Offered;
}

void WithdrawBareWaylandWindows() {
  if (!Offered) return;
  SDL_Vulkan_UnloadLibrary();
  Offered = false;
}
