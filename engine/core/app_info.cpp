/*
 * Keeps the command line and version string in function-local statics, which are built on first
 * use. The getters return pointers into those strings, valid until the next Set call.
 */
#include "engine/core/app_info.h"

#include <cstring>
#include <string>

namespace {

std::string& Saved_Command_Line() {
    static std::string text;
    return text;
}

std::string& Version() {
    static std::string text = "?.?";
    return text;
}

}  // namespace

void Set_Command_Line(const char* text) {
    Saved_Command_Line() = text ? text : "";
}

// argv[0] and any null entries are skipped; the arguments {prog, "-a", "-b"} give "-a -b".
void Set_Command_Line_From_Arguments(int argc, const char* const* argv) {
    std::string joined;
    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        if (!joined.empty()) joined += ' ';
        joined += argv[i];
    }
    Saved_Command_Line() = joined;
}

const char* Get_Command_Line() {
    return Saved_Command_Line().c_str();
}

// A null text matches nothing.
bool Command_Line_Has(const char* text) {
    const std::string& line = Saved_Command_Line();
    if (line.empty() || !text) return false;
    return strstr(line.c_str(), text) != nullptr;
}

void Set_Version_String(const char* text) {
    if (!text || !text[0]) return;
    Version() = text;
}

const char* Get_Version_String() {
    return Version().c_str();
}

const char* Get_Build_Tag() {
    return sizeof(void*) == 8 ? "64-bit" : "32-bit";
}
