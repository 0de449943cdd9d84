/*
 * Decides which folder holds the game's data by looking for data.zip or, failing that, for each
 * loose start-up file on disk, and makes the program's folder the working folder when only it
 * qualifies.
 */
#include "app/data_folder.h"

#include "engine/resources/resource_loader.h"
#include "game/assets/asset_manifest.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool Is_File(const std::string& path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string Working_Folder() {
    char buffer[4096];
    return getcwd(buffer, sizeof(buffer)) ? std::string(buffer) : std::string();
}

}  // namespace

// Loose files count only when every boot asset with a path is a regular file there and at least
// one was checked, so a boot group whose entries all lack paths gives false.
bool Folder_Holds_Game_Data(const std::string& folder) {
    if (folder.empty()) return false;
    if (Is_File(folder + "/data.zip")) return true;
    // Loose files: every start-up asset that has a file of its own.
    const Asset_Manifest_Entry* boot[ASSET_COUNT];
    const int32_t count = Collect_Load_Group(LOAD_GROUP_BOOT, boot, ASSET_COUNT);
    int32_t files = 0;
    for (int32_t i = 0; i < count; ++i) {
        if (!boot[i]->path) continue;
        if (!Is_File(folder + "/" + Loose_File_Path(boot[i]->path))) return false;
        ++files;
    }
    return files > 0;
}

Data_Folder Enter_Data_Folder(const std::string& program_folder, std::string& log_line) {
    const std::string working = Working_Folder();
    if (Folder_Holds_Game_Data(working)) {
        log_line = "Data: found in the working folder '" + working + "'.";
        return Data_Folder::WORKING_FOLDER;
    }
    // When chdir fails the data beside the program is not used, and the result is NOT_FOUND with
    // the "none" line.
    if (program_folder != working && Folder_Holds_Game_Data(program_folder) && chdir(program_folder.c_str()) == 0) {
        log_line = "Data: none in the working folder '" + working + "'; using the data beside the program in '" +
                   program_folder + "'.";
        return Data_Folder::PROGRAM_FOLDER;
    }
    log_line = "Data: none in the working folder '" + working + "' nor beside the program in '" + program_folder + "'.";
    return Data_Folder::NOT_FOUND;
}
