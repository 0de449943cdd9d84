/*
 * Implements Text_Filter. Each edit rebuilds lower-cased include and exclude term lists from the
 * comma-separated text, and Passes checks a name against them with a case-blind substring search.
 */
#include "tools/text_filter.h"

#include <imgui.h>

#include <cctype>
#include <cstring>

namespace {

// Copies the range and lowers each character, going through unsigned char so bytes above 127 are
// valid input to tolower.
std::string Lower(const char* begin, const char* end) {
    std::string out(begin, end);
    for (char& c : out) c = char(tolower(static_cast<unsigned char>(c)));
    return out;
}

// Whether `name` holds `term` (lower case), ignoring the case of `name`.
bool Holds(const char* name, const std::string& term) {
    // Tries every start position in `name` and compares `term` character by character. Build never
    // stores an empty term.
    const size_t n = term.size();
    for (const char* at = name; *at; ++at) {
        size_t i = 0;
        while (i < n && at[i] && char(tolower(static_cast<unsigned char>(at[i]))) == term[i]) ++i;
        if (i == n) return true;
    }
    return n == 0;
}

}  // namespace

bool Text_Filter::Draw(const char* label) {
    const bool changed = ImGui::InputText(label, text, sizeof(text));
    if (changed) Build();
    return changed;
}

void Text_Filter::Clear() { Set(""); }

void Text_Filter::Set(const char* value) {
    strncpy(text, value ? value : "", sizeof(text) - 1);
    text[sizeof(text) - 1] = 0;
    Build();
}

// Example: " Foo , -bar,," gives include {"foo"} and exclude {"bar"}. The empty pieces between
// commas, and a lone "-", add nothing.
void Text_Filter::Build() {
    include.clear();
    exclude.clear();
    const char* at = text;
    while (*at) {
        const char* end = strchr(at, ',');
        if (!end) end = at + strlen(at);
        const char* b = at;
        const char* e = end;
        while (b < e && isspace(static_cast<unsigned char>(*b))) ++b;
        while (e > b && isspace(static_cast<unsigned char>(e[-1]))) --e;
        if (b < e && *b == '-') {
            if (b + 1 < e) exclude.push_back(Lower(b + 1, e));
        } else if (b < e) {
            include.push_back(Lower(b, e));
        }
        // Steps past the comma, or stays on the terminator so the loop ends after the last piece.
        at = *end ? end + 1 : end;
    }
}

bool Text_Filter::Passes(const char* name) const {
    // A null name never passes, even when there are no terms.
    if (!name) return false;
    for (const std::string& term : exclude)
        if (Holds(name, term)) return false;
    if (include.empty()) return true;
    for (const std::string& term : include)
        if (Holds(name, term)) return true;
    return false;
}
