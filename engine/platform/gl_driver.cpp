#include "engine/platform/gl_driver.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <initializer_list>
#include <link.h>
#include <strings.h>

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

// The driver's own reading of a yes/no variable: "1", "true", "t", "yes" and "y"
// (in any case) are yes; anything else, or nothing, is no.
bool Variable_Says_Yes(const char* name) {
    const char* value = getenv(name);
    if (!value) return false;
    for (const char* yes : {"1", "true", "t", "yes", "y"})
        if (strcasecmp(value, yes) == 0) return true;
    return false;
}

}  // namespace

void Platform_Keep_GL_Driver_Loaded() { dl_iterate_phdr(Pin_Driver, nullptr); }

bool Platform_Prepare_GL_Driver() {
    if (!Variable_Says_Yes("LIBGL_ALWAYS_SOFTWARE")) return false;
    if (getenv("LP_NUM_THREADS")) return false;  // the user's choice stands
    return setenv("LP_NUM_THREADS", "0", 0) == 0;
}
