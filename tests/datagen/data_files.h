#pragma once
// Reading the generated data set from the build folder (the tests' working
// directory) by manifest path.
#include <string>

// "menu\main_menu.layout.json" -> "menu/main_menu.layout.json" under the data folder.
std::string Data_Path(const std::string& manifest_path);
// The file's bytes; empty when it cannot be read.
std::string Read_Data_File(const std::string& manifest_path);
std::string Read_Any_File(const std::string& path);
