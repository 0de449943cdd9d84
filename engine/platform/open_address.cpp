#include "engine/platform/open_address.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

bool Platform_Is_Web_Address(const char* address) {
    if (!address) return false;
    size_t scheme = 0;
    if (strncasecmp(address, "http://", 7) == 0) scheme = 7;
    else if (strncasecmp(address, "https://", 8) == 0) scheme = 8;
    else return false;
    if (address[scheme] == 0) return false;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(address); *c; ++c)
        if (*c <= ' ' || *c == 0x7F) return false;
    return true;
}

bool Platform_Open_Address(const char* address, std::string* error) {
    if (!Platform_Is_Web_Address(address)) {
        if (error) *error = "not an http or https address";
        return false;
    }
    char program[] = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program, argument.data(), nullptr};
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, nullptr, arguments, environ);
    if (result != 0) {
        if (error) *error = std::string("xdg-open could not be started: ") + strerror(result);
        return false;
    }
    // The opener may stay until the browser closes; nobody waits for it but this.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}
