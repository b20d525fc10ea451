// Which renderer a window draws with. With a GPU, SDL's accelerated one (OpenGL on a Linux
// desktop). On a Linux machine with no GPU device at all (a virtual machine, a remote or virtual
// display) OpenGL can only be Mesa's software rasteriser: it draws nothing SDL's own software
// renderer cannot, yet loading it costs some 45 MB of private memory (LLVM) and the GL context's
// start. There the window gets the software renderer and shows its picture straight through
// the window system, without a GL texture.
#pragma once

#include <filesystem>

namespace larkspur {

// Whether `devices` (the system's /dev) holds a GPU: a DRM card or render node, or an NVIDIA
// device. Always true off desktop Linux, where the question does not arise.
bool HasGpuDevice(const std::filesystem::path& devices = "/dev");

// Asks SDL for its software renderer when there is no GPU device (or Mesa is told to draw in
// software, LIBGL_ALWAYS_SOFTWARE). Hints set in the environment (SDL_RENDER_DRIVER,
// SDL_FRAMEBUFFER_ACCELERATION) still win. True when it chose software. Call before the
// window's renderer is made.
bool PreferSoftwareWithoutGpu();

}  // namespace larkspur
