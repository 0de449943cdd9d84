/*
 * Log_Capture copies log lines into one list shared by every capture, and User_Data_Fixture gives
 * each test its own XDG_DATA_HOME. The log sink is registered with the log once per process; after
 * that, each capture only clears the shared list and turns the shared flag on, and its destructor
 * turns the flag off, so two captures alive at once share and clear the same lines. The fixture
 * saves any existing XDG_DATA_HOME in SetUp, then restores or unsets it in TearDown, where it also
 * deletes the folder and everything its helpers wrote there.
 */
#pragma once
// Helpers for the application shell's tests: a private user data folder and a
// switchable copy of the log.
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

class Log_Capture {
public:
    Log_Capture() {
        static bool registered = false;
        // Registration is tried again on the next construction while Log_Add_Sink returns false;
        // once it succeeds, later captures never add a second sink.
        if (!registered) registered = Log_Add_Sink(new Sink());
        Lines().clear();
        On() = true;
    }
    // The sink stays registered, so after the flag is off, lines are dropped and the captured ones
    // stay until the next capture clears them.
    ~Log_Capture() { On() = false; }
    // A line that holds text twice counts once, and an empty text matches every captured line.
    int Count(const char* text) const {
        int n = 0;
        for (const std::string& line : Lines())
            if (line.find(text) != std::string::npos) ++n;
        return n;
    }

private:
    class Sink : public Log_Sink {
    public:
        void Write(const char* line) override {
            if (On()) Lines().push_back(line);
        }
    };
    static std::vector<std::string>& Lines() {
        static std::vector<std::string> lines;
        return lines;
    }
    static bool& On() {
        static bool on = false;
        return on;
    }
};

// Points XDG_DATA_HOME at a fresh folder for the test's lifetime.
class User_Data_Fixture : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/hm_app_test_XXXXXX";
        // mkdtemp rewrites the six X characters inside pattern, so pattern holds the created
        // folder's path afterwards.
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        const char* old = getenv("XDG_DATA_HOME");
        // had_old separates an unset variable from one set to an empty string, so TearDown can
        // restore either case exactly.
        had_old = old != nullptr;
        if (old) old_value = old;
        setenv("XDG_DATA_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        if (had_old)
            setenv("XDG_DATA_HOME", old_value.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        std::filesystem::remove_all(folder);
    }
    std::string Settings_File() const { return folder + "/Hollowmere/engine_settings.json"; }
    void Write_Settings_File(const std::string& text) const {
        std::filesystem::create_directories(folder + "/Hollowmere");
        std::ofstream(Settings_File(), std::ios::binary) << text;
    }
    static std::string Read_File(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    std::string folder;
    std::string old_value;
    bool had_old = false;
};
