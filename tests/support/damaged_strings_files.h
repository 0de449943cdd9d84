#pragma once
// Strings files that are no XML document, each as the parser refuses it: the
// cases the loader's tests and the program's own start-up test share.
#include <string>
#include <vector>

struct Damaged_Strings_File {
    std::string name;
    std::string bytes;
    std::string parser_error;  // what the log names; "XML_ERROR_" where any error will do
};

// Built from the game's own strings file (more than 100 KB long): eight bytes of
// garbage, the file cut at 100 KB, an empty file, 200,000 nested elements.
std::vector<Damaged_Strings_File> Damaged_Strings_Files(const std::string& game_file);
