/*
 * Reads the licence file, cuts it into pages and shows one page at a time behind a page selector,
 * with a back button. Split_License_Pages cuts the raw text at separator lines, trims each page
 * and passes it to Append_Cut, which splits any page with too many glyphs at line ends. The
 * selector's callbacks read and set current_page, and a change removes the shown text. Update then
 * adds the new page's text a few updates later.
 */
#include "game/ui/license_page.h"

#include <cstring>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/string_fixed.h"
#include "engine/text/l10n.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_services.h"

namespace {

const char* const LICENSE_FILE = "open_source_licenses.txt";

// The six ASCII white-space characters, checked directly rather than through a locale.
bool Is_Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

void Trim(std::string& text) {
    size_t begin = 0;
    while (begin < text.size() && Is_Space(text[begin])) ++begin;
    size_t end = text.size();
    while (end > begin && Is_Space(text[end - 1])) --end;
    text = text.substr(begin, end - begin);
}

int32_t Count_Glyphs(const std::string& text, size_t begin, size_t end) {
    int32_t n = 0;
    for (size_t i = begin; i < end; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // A glyph is any byte that is not a UTF-8 continuation byte (10xxxxxx) and not a line end:
        // "é\n" is three bytes and counts as one glyph.
        if ((c & 0xC0) != 0x80 && c != '\n' && c != '\r') ++n;
    }
    return n;
}

// Splits a page too long to draw at line ends, each part within the limit; a
// single line longer than that is cut where the limit falls.
void Append_Cut(std::vector<std::string>& pages, const std::string& page) {
    if (Count_Glyphs(page, 0, page.size()) <= LICENSE_PAGE_MAX_GLYPHS) {
        pages.push_back(page);
        return;
    }
    Log_Message("License_Screen: a page of %d bytes is too long for one screen, it is cut at line ends.",
                int(page.size()));
    size_t start = 0;
    while (start < page.size()) {
        size_t end = start;
        size_t last_break = std::string::npos;
        int32_t glyphs = 0;
        // Scans until the glyph limit is reached, noting the last line end seen on the way.
        while (end < page.size() && glyphs < LICENSE_PAGE_MAX_GLYPHS) {
            const unsigned char c = static_cast<unsigned char>(page[end]);
            if (c == '\n') last_break = end;
            else if ((c & 0xC0) != 0x80 && c != '\r') ++glyphs;
            ++end;
        }
        // If the scan stopped before the page's end, the part ends just after its last line end.
        // With no line end after start, it is cut where the limit fell.
        if (end < page.size() && last_break != std::string::npos && last_break > start) end = last_break + 1;
        while (end < page.size() && (static_cast<unsigned char>(page[end]) & 0xC0) == 0x80) ++end;
        std::string part = page.substr(start, end - start);
        Trim(part);
        // A part that is only white space is dropped.
        if (!part.empty()) pages.push_back(part);
        start = end;
    }
}

}  // namespace

std::vector<std::string> Split_License_Pages(const char* text, size_t length) {
    std::vector<std::string> raw;
    if (!text) return raw;
    raw.emplace_back();  // lines before the first separator
    size_t pos = 0;
    while (pos < length) {
        const void* found = memchr(text + pos, '\n', length - pos);
        // Without a further line end, the last line runs to length.
        const size_t end = found ? size_t(static_cast<const char*>(found) - text) : length;
        // A line counts as a separator if it begins with ten hyphens, whatever follows. The
        // separator line itself goes on no page.
        if (end - pos >= 10 && strncmp(text + pos, "----------", 10) == 0) {
            raw.emplace_back();
        } else {
            raw.back().append(text + pos, end - pos);
            // Each line is kept with a line end; a '\r' before it stays in the text.
            raw.back().push_back('\n');
        }
        // After the last line, pos passes length and the loop ends.
        pos = end + 1;
    }
    std::vector<std::string> pages;
    for (std::string& page : raw) {
        Trim(page);
        if (!page.empty()) Append_Cut(pages, page);
    }
    return pages;
}

License_Screen::License_Screen(const Menu_Services* services_, std::string path_)
    : Menu_Page(services_), path(std::move(path_)) {}

void License_Screen::Build() {
    Menu_Page::Build();
    const char* file = path.empty() ? LICENSE_FILE : path.c_str();
    File_Buffer buffer = Read_Whole_File(file, true);
    if (buffer.begin) {
        // The terminator is not part of the text.
        const size_t size = buffer.Size() > 0 ? buffer.Size() - 1 : 0;
        pages = Split_License_Pages(reinterpret_cast<const char*>(buffer.begin), size);
        Free_File_Buffer(buffer);
    } else {
        pages.clear();
        Log_Message("License_Screen: '%s' cannot be read, the page stays empty.", file);
    }
    for (const std::string& page : pages) Log_Message("License length: %d", int(page.size()));
    current_page = 0;

    selector = std::make_shared<Menu_Option_List>(
        this, "menu_page_select_line_1", L10n::id_menu_page,
        [this]() { return Option_Range{0, pages.empty() ? 0 : int32_t(pages.size()) - 1}; },
        [this]() { return current_page; },
        [this](Menu_Text& value, int32_t index) {
            value.text = String_Fixed<64>("%d/%d", pages.empty() ? 0 : int(current_page + 1), int(pages.size())).C_Str();
            // Besides writing the "n/m" label (page index 2 of 7 shows "3/7"), the callback
            // switches pages for a new in-range index.
            if (index != current_page && index >= 0 && index < int32_t(pages.size())) {
                current_page = index;
                Clear_Page_Text();
            }
        });
    root.Add_Child(selector);
    Clear_Page_Text();
    back_button = Add_Button("menu_general_back", L10n_Get_String(L10n::id_menu_back), 1);
}

void License_Screen::Clear_Page_Text() {
    for (const std::shared_ptr<Menu_Text>& text : page_texts) Remove_Drawable(text.get());
    page_texts.clear();
    // Restarting the count makes Update add the new page's text on the third update after the
    // change.
    frames_since_change = 0;
}

void License_Screen::Update(float dt) {
    Menu_Page::Update(dt);
    ++frames_since_change;
    // The old text has had two frames to play out before the new one comes.
    if (frames_since_change == 3 && current_page >= 0 && current_page < int32_t(pages.size()))
        page_texts.push_back(Add_Text_Element("menu_credits_full_license", pages[size_t(current_page)].c_str(), 10));
    if (back_button && back_button->activated) Request_Pop(1, SCREEN_TRANSITION_FADE_OUT_AND_IN, SCREEN_VISUAL_BLACK_FADE);
}

std::shared_ptr<Screen> Create_License_Screen() { return std::make_shared<License_Screen>(); }
