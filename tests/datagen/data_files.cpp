/*
 * Maps backslash manifest paths to files under the build folder and reads any file whole as bytes.
 * A file that cannot be opened reads as an empty string.
 */
#include "datagen/data_files.h"

#include <fstream>
#include <iterator>

std::string Data_Path(const std::string& manifest_path) {
    std::string relative = manifest_path;
    for (char& c : relative)
        if (c == '\\') c = '/';
    return std::string(HM_BUILD_DIR_PATH) + "/" + relative;
}

std::string Read_Any_File(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Read_Data_File(const std::string& manifest_path) { return Read_Any_File(Data_Path(manifest_path)); }
