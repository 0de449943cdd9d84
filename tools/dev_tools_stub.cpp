/*
 * Keeps registered entries in order, with an empty name for null; the update does nothing and the
 * factory ignores the interfaces it is given.
 */
#include "tools/dev_tools_stub.h"

void Dev_Tools_Window::Add_Entry(const char* name, int32_t key_code, std::function<void()> action) {
    entries.push_back(Entry{name ? name : "", key_code, std::move(action)});
}

void Dev_Tools_Window::Update(Tweak_DB*) {}

std::unique_ptr<Dev_Tools_Window> Create_Dev_Tools_Window(App_Interfaces*) {
    return std::make_unique<Dev_Tools_Window>();
}
