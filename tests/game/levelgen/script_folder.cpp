/*
 * Keeps the working directory inside its temporary folder while the object lives. Write turns
 * backslashes into slashes before storing a file.
 */
#include "script_folder.h"

#include <unistd.h>

#include <climits>

Script_Folder::Script_Folder() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof(cwd))) previous = cwd;
    // A failed getcwd or chdir leaves previous empty, so the destructor then changes nothing.
    if (chdir(folder.Path().c_str()) != 0) previous.clear();
}

Script_Folder::~Script_Folder() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) previous.clear();
}

void Script_Folder::Write(const std::string& manifest_path, const std::string& text) const {
    std::string path = manifest_path;
    for (char& c : path)
        if (c == '\\') c = '/';
    folder.Write(path, text);
}
