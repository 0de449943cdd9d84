#include "engine/platform/gl_driver.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <link.h>

namespace {

int Pin_Driver(dl_phdr_info* info, size_t, void*) {
    const char* name = info->dlpi_name;
    if (name && strstr(name, "_dri.so")) {
        // Already loaded: this only marks it never to be unloaded. The handle's
        // reference is kept on purpose.
        dlopen(name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

bool g_variable_set = false;

}  // namespace

void Platform_Keep_GL_Driver_Loaded() { dl_iterate_phdr(Pin_Driver, nullptr); }

bool Platform_Prepare_GL_Driver() {
    if (getenv("LP_NUM_THREADS")) return false;  // the player's choice (or this run's own, from a pass before)
    if (setenv("LP_NUM_THREADS", "0", 0) != 0) return false;
    g_variable_set = true;
    return true;
}

bool Platform_GL_Driver_Variable_Set() { return g_variable_set; }

bool Platform_Is_Software_Rasterizer(const char* gl_renderer) {
    return gl_renderer && strstr(gl_renderer, "llvmpipe") != nullptr;
}
