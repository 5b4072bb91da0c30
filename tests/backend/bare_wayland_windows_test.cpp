// The answer the program gives SDL as its Vulkan loader, so that Wayland windows get no EGL
// surface: SDL finds the entry point by name in the program itself, and asks for the instance
// extensions the way the loader's contract says (a count first, then as many as it has room for).
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using TProc = void (*)();
using TGetProc = TProc (*)(void*, const char*);
struct TExtension {
  char Name[256];
  std::uint32_t Version;
};
using TEnumerate = std::int32_t (*)(const char*, std::uint32_t*, TExtension*);

// As SDL looks it up: dlopen of the empty name (the program), then the symbol by name.
TGetProc EntryPoint() {
  void* program = dlopen("", RTLD_NOW | RTLD_LOCAL);
  return program ? reinterpret_cast<TGetProc>(dlsym(program, "vkGetInstanceProcAddr")) : nullptr;
}

TEnumerate Enumerate() {
  const TGetProc get = EntryPoint();
  return get ? reinterpret_cast<TEnumerate>(get(nullptr, "vkEnumerateInstanceExtensionProperties")) : nullptr;
}

TEST(BareWaylandWindows, TheProgramExportsTheEntryPointSdlLooksFor) {
  const TGetProc get = EntryPoint();
  ASSERT_NE(get, nullptr) << "the executable does not export vkGetInstanceProcAddr";
  EXPECT_NE(get(nullptr, "vkEnumerateInstanceExtensionProperties"), nullptr);
  // Nothing else exists: no instance can be made, so nothing can draw through it.
  for (const char* name : {"vkCreateInstance", "vkEnumerateInstanceLayerProperties", "vkCreateWaylandSurfaceKHR", ""})
    EXPECT_EQ(get(nullptr, name), nullptr) << name;
  int instance = 0;
  EXPECT_EQ(get(&instance, "vkEnumerateInstanceExtensionProperties"), nullptr);
}

TEST(BareWaylandWindows, OffersTheSurfaceExtensionsAsTheLoaderContractSays) {
  constexpr std::int32_t kSuccess = 0, kIncomplete = 5, kNoLayer = -6;
  struct TCase {
    const char* Layer;
    std::uint32_t Room;  // ~0u: the count alone is asked for
    std::int32_t Result;
    std::vector<std::string> Names;
  };
  const TCase cases[] = {
      {nullptr, ~0u, kSuccess, {}},
      {nullptr, 2, kSuccess, {"VK_KHR_surface", "VK_KHR_wayland_surface"}},
      {nullptr, 5, kSuccess, {"VK_KHR_surface", "VK_KHR_wayland_surface"}},
      {nullptr, 1, kIncomplete, {"VK_KHR_surface"}},
      {nullptr, 0, kIncomplete, {}},
      {"VK_LAYER_KHRONOS_validation", 4, kNoLayer, {}},
  };
  const TEnumerate enumerate = Enumerate();
  ASSERT_NE(enumerate, nullptr);
  for (const TCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << (c.Layer ? c.Layer : "none") << ", room " << c.Room);
    std::vector<TExtension> room(c.Room == ~0u ? 0 : c.Room + 1);
    for (TExtension& e : room) e.Name[0] = 'x';  // the slot past the room must stay untouched
    std::uint32_t count = c.Room == ~0u ? 99 : c.Room;
    EXPECT_EQ(enumerate(c.Layer, &count, c.Room == ~0u ? nullptr : room.data()), c.Result);
    if (c.Room == ~0u) {
      EXPECT_EQ(count, 2u);
      continue;
    }
    ASSERT_EQ(count, c.Names.size());
    for (std::size_t i = 0; i < c.Names.size(); ++i) {
      EXPECT_EQ(std::string(room[i].Name), c.Names[i]);
      EXPECT_EQ(room[i].Version, 1u);
    }
    EXPECT_EQ(room[c.Room].Name[0], 'x');
  }
}

}  // namespace
