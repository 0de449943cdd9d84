/*
 * Gives each test a fresh temporary folder and helpers to write a settings file into it and read
 * files back.
 */
#pragma once
// The application shell's tests write settings into a private user data folder.
#include "support/log_capture.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

class User_Data_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        temp = std::make_unique<Temp_Folder>(true);
        folder = temp->Path();
    }
    void TearDown() override { temp.reset(); }

    std::string Settings_File() const { return folder + "/Hollowmere/engine_settings.json"; }
    void Write_Settings_File(const std::string& text) const {
        // The subfolder is made first, since ofstream does not create directories.
        std::filesystem::create_directories(folder + "/Hollowmere");
        std::ofstream(Settings_File(), std::ios::binary) << text;
    }
    // A file that cannot be opened reads back as an empty string.
    static std::string Read_File(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::unique_ptr<Temp_Folder> temp;
    std::string folder;
};
