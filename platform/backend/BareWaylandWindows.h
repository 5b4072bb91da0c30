#pragma once
// Wayland windows with nothing but their wl_surface, for windows the program presents itself in
// shared memory. SDL 2 gives every Wayland window that is not a Vulkan window an EGL surface,
// loading the whole GL stack for it (with Mesa's software renderer, LLVM too): tens of MiB and
// the slowest step of a start, for a surface nothing ever draws on. A Vulkan window gets no EGL
// surface; SDL only checks, when the first one is made, that its Vulkan loader offers surfaces.
// The program answers that one question itself (the loader SDL is given is the program), so its
// windows are made as Vulkan windows without any Vulkan library being loaded.

// Gives SDL the program's answer as its Vulkan loader, once the Wayland video driver runs. True
// when SDL took it: windows made with SDL_WINDOW_VULKAN then have a bare surface. False leaves
// SDL as it was (the windows then get their EGL surfaces).
bool OfferBareWaylandWindows();

// Gives the loader back; after the last bare window is gone, before SDL_Quit.
void WithdrawBareWaylandWindows();
