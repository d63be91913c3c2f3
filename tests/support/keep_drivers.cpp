// Under the leak checker, the graphics driver that a test window loads is unloaded again when the
// window closes, and whatever the driver keeps for the process then shows as leaked from an
// unknown place. Keeping the driver loaded lets the checker name it, so that its own allocations
// can be told apart from ours (see the suppressions in .ci/).
#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>

namespace {

struct KeepDrivers {
    KeepDrivers() {
        for (const char* library : {"libEGL_mesa.so.0", "libglapi.so.0", "libGLESv2.so.2", "libEGL.so.1"})
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
} keepDrivers;

}  // namespace
#endif
