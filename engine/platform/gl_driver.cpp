#include "engine/platform/gl_driver.h"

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

}  // namespace

void Platform_Keep_GL_Driver_Loaded() { dl_iterate_phdr(Pin_Driver, nullptr); }
