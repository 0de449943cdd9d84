/*
 * Makes a unique folder under the system temporary folder with mkdtemp and removes it with its
 * contents on destruction. With as_user_data, it points XDG_DATA_HOME at the folder and afterwards
 * restores the earlier value, or unsets it if there was none.
 */
#include "support/temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

Temp_Folder::Temp_Folder(bool as_user_data_) : as_user_data(as_user_data_) {
    std::string pattern = (std::filesystem::temp_directory_path() / "hm_test_XXXXXX").string();
    // If mkdtemp fails, the path falls back to /tmp, which the destructor then leaves in place.
    path = mkdtemp(pattern.data()) ? pattern : std::string("/tmp");
    if (as_user_data) {
        const char* old = getenv("XDG_DATA_HOME");
        had_xdg = old != nullptr;
        if (old) saved_xdg = old;
        setenv("XDG_DATA_HOME", path.c_str(), 1);
    }
}

Temp_Folder::~Temp_Folder() {
    if (as_user_data) {
        if (had_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
        else unsetenv("XDG_DATA_HOME");
    }
    std::error_code ec;
    // Removal errors go into ec instead of being thrown.
    if (path != "/tmp") std::filesystem::remove_all(path, ec);
}

void Temp_Folder::Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path p = File(name);
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << bytes;
}

std::string Temp_Folder::Read(const std::string& name) const {
    std::ifstream in(File(name), std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Temp_Folder::Exists(const std::string& name) const {
    return std::filesystem::exists(File(name));
}

void Temp_Folder::Touch(const std::string& name) const {
    std::error_code ec;
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(File(name), ec);
    // Adds the second to the file's own stamp rather than to now, so repeated touches keep moving
    // it forward. A file that is missing is left alone.
    if (!ec) std::filesystem::last_write_time(File(name), time + std::chrono::seconds(1), ec);
}
