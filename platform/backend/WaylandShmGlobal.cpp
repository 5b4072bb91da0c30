/*
 * Finds and binds the compositor's wl_shm on a private event queue. Bind requests the registry
 * through a display wrapper assigned to that queue, then makes one round trip, during which
 * Announced stores the global in FShm.
 */
#include "platform/backend/WaylandShmGlobal.h"

#include <wayland-client.h>

#include <cstring>

namespace {

void Announced(void* data, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_shm_interface.name) == 0)
    *static_cast<wl_shm**>(data) = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
}
void Withdrawn(void*, wl_registry*, uint32_t) {}
const wl_registry_listener kRegistryListener = {Announced, Withdrawn};

}  // namespace

// Proxies go before the queue they are attached to; the checks cover a Bind that stopped partway.
TWaylandShmGlobal::~TWaylandShmGlobal() {
  if (FShm) wl_shm_destroy(FShm);
  if (FRegistry) wl_registry_destroy(FRegistry);
  if (FWrapper) wl_proxy_wrapper_destroy(FWrapper);
  if (FQueue) wl_event_queue_destroy(FQueue);
  wl_display_flush(FDisplay);
}

bool TWaylandShmGlobal::Bind() {
  FQueue = wl_display_create_queue(FDisplay);
  FWrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(FDisplay));
  if (!FQueue || !FWrapper) return false;
  // Must precede the registry request, because new objects inherit their queue from the proxy that
  // creates them.
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(FWrapper), FQueue);
  FRegistry = wl_display_get_registry(FWrapper);
  wl_registry_add_listener(FRegistry, &kRegistryListener, &FShm);
  if (wl_display_roundtrip_queue(FDisplay, FQueue) < 0) return false;
  return FShm != nullptr;
}
