#pragma once
// A temporary working folder holding loose script files at their manifest
// paths, entered for the helper's lifetime: Lua environments without a script
// bundle read their scripts from there.
#include "support/temp_folder.h"

#include <string>

class Script_Folder {
public:
    Script_Folder();
    ~Script_Folder();
    // `manifest_path` as the manifest writes it ("scripts\common.lua").
    void Write(const std::string& manifest_path, const std::string& text) const;
    const std::string& Path() const { return folder.Path(); }

private:
    Temp_Folder folder;
    std::string previous;
};
