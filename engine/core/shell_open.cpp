#include "engine/core/shell_open.h"

#include "engine/core/log.h"
#include "engine/platform/open_address.h"

#include <cstdio>
#include <string>

bool Shell_Open(const char* address) {
    std::string error;
    if (Platform_Open_Address(address, &error)) return true;
    // A refused address may hold anything: shown cut short, control characters as '?'.
    char shown[128];
    snprintf(shown, sizeof(shown), "%s", address ? address : "(null)");
    for (char* c = shown; *c; ++c)
        if (static_cast<unsigned char>(*c) < ' ' || *c == 0x7F) *c = '?';
    Log_Message("Shell_Open: '%s' not opened: %s.", shown, error.c_str());
    return false;
}
