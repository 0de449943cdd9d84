#include "engine/platform/open_address.h"

#include "engine/platform/gl_driver.h"

#include <spawn.h>
#include <strings.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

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

namespace {

// The opener and the browser it starts get the player's environment: without the
// rasterizer setting the game made for its own GL driver.
std::vector<char*> Child_Environment() {
    std::vector<char*> entries;
    const bool drop_thread_count = Platform_GL_Driver_Variable_Set();
    for (char** entry = environ; *entry; ++entry)
        if (!drop_thread_count || strcmp(*entry, "LP_NUM_THREADS=0") != 0) entries.push_back(*entry);
    entries.push_back(nullptr);
    return entries;
}

}  // namespace

bool Platform_Open_Address(const char* address, std::string* error) {
    if (!Platform_Is_Web_Address(address)) {
        if (error) *error = "not an http or https address";
        return false;
    }
    char program[] = "xdg-open";
    std::string argument = address;
    char* const arguments[] = {program, argument.data(), nullptr};
    std::vector<char*> environment = Child_Environment();
    pid_t child = 0;
    const int result = posix_spawnp(&child, program, nullptr, nullptr, arguments, environment.data());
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
