#include "support/damaged_strings_files.h"

std::vector<Damaged_Strings_File> Damaged_Strings_Files(const std::string& game_file) {
    std::string nested;
    for (int i = 0; i < 200000; ++i) nested += "<a>";
    for (int i = 0; i < 200000; ++i) nested += "</a>";
    return {
        {"eight bytes of garbage", std::string("\x8f\x01Zq\xff\x00\x7e\x13", 8), "XML_ERROR_PARSING_TEXT"},
        {"the game's file cut at 100 KB", game_file.substr(0, 102400), "XML_ERROR_"},  // where it stops: any
        {"empty", "", "XML_ERROR_EMPTY_DOCUMENT"},
        // The parser refuses deep nesting before its recursion can use up the stack.
        {"200,000 nested elements", nested, "XML_ELEMENT_DEPTH_EXCEEDED"},
    };
}
