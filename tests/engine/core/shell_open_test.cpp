// Opening a web address: a recording stand-in for xdg-open sits first on PATH
// and writes each argument it receives on a line of its own.
#include "engine/core/shell_open.h"
#include "engine/platform/gl_driver.h"

#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

struct Fake_Opener : testing::Test {
    Temp_Folder folder;
    std::string saved_path = getenv("PATH") ? getenv("PATH") : "";

    Fake_Opener() {
        folder.Write("bin/xdg-open", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" +
                                         folder.File("record.tmp") + "\"\nmv \"" + folder.File("record.tmp") +
                                         "\" \"" + folder.File("record") + "\"\n");
        chmod(folder.File("bin/xdg-open").c_str(), 0755);
        setenv("PATH", (folder.File("bin") + ":" + saved_path).c_str(), 1);
    }
    ~Fake_Opener() override { setenv("PATH", saved_path.c_str(), 1); }

    // What the opener received; empty when it did not run in time.
    std::string Wait_For_Record() {
        const auto give_up = Test_Give_Up_Time();
        while (!folder.Exists("record") && std::chrono::steady_clock::now() < give_up)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return folder.Read("record");
    }
};

// True once no child of this process is left unreaped (waited for, not reaped here).
bool No_Zombie_Child_Within_Seconds(int seconds) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    for (;;) {
        siginfo_t info = {};
        const int result = waitid(P_ALL, 0, &info, WEXITED | WNOHANG | WNOWAIT);
        if (result != 0 || info.si_pid == 0) return true;
        if (std::chrono::steady_clock::now() >= give_up) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

TEST_F(Fake_Opener, Web_Addresses_Reach_The_Opener_As_One_Argument_And_The_Child_Is_Reaped) {
    // Characters a shell would act on arrive as they are, and act on nothing.
    const std::string addresses[] = {
        "https://example.org/credits",
        "HTTP://example.org/a?b=1&c=$(touch${IFS}" + folder.File("pwned") + ");d='e'|f`g`",
    };
    for (const std::string& address : addresses) {
        SCOPED_TRACE(address);
        std::remove(folder.File("record").c_str());
        EXPECT_TRUE(Shell_Open(address.c_str()));
        EXPECT_EQ(Wait_For_Record(), address + "\n");
        EXPECT_TRUE(No_Zombie_Child_Within_Seconds(int(TEST_PATIENCE_SECONDS)));
    }
    EXPECT_FALSE(folder.Exists("pwned"));
}

TEST_F(Fake_Opener, Anything_But_A_Web_Address_Is_Refused_And_Logged) {
    const char* const refused[] = {
        "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org", "https://", "http:/example.org",
        "-https://example.org", "https://exa mple.org", "https://example.org/\nline", "", "example.org",
    };
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        Log_Capture log;
        EXPECT_FALSE(Shell_Open(address));
        EXPECT_TRUE(log.Contains("Shell_Open: '"));
        EXPECT_TRUE(log.Contains("not opened: not an http or https address."));
    }
    Log_Capture log;
    EXPECT_FALSE(Shell_Open(nullptr));
    EXPECT_TRUE(log.Contains("Shell_Open: '(null)' not opened"));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(folder.Exists("record"));
}

TEST_F(Fake_Opener, The_Opener_Gets_The_Players_Rasterizer_Setting_Not_The_Games_Own) {
    // This opener writes what it was handed for the software rasterizer's threads.
    folder.Write("bin/xdg-open", "#!/bin/sh\necho \"${LP_NUM_THREADS-unset}\" > \"" + folder.File("record.tmp") +
                                     "\"\nmv \"" + folder.File("record.tmp") + "\" \"" + folder.File("record") + "\"\n");
    struct Case {
        const char* players;  // the player's own LP_NUM_THREADS; null: none
        const char* opener_gets;
    };
    // The player's own first: once the game has set the variable, it is set.
    const Case cases[] = {
        {"3", "3\n"},
        {"0", "0\n"},
        {nullptr, "unset\n"},  // the game's own 0 is for its GL driver alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.players ? c.players : "(none)");
        if (c.players) setenv("LP_NUM_THREADS", c.players, 1);
        else unsetenv("LP_NUM_THREADS");
        Platform_Prepare_GL_Driver();  // as each pass of the game does before its window
        std::remove(folder.File("record").c_str());
        EXPECT_TRUE(Shell_Open("https://example.org/credits"));
        EXPECT_EQ(Wait_For_Record(), c.opener_gets);
        EXPECT_TRUE(No_Zombie_Child_Within_Seconds(int(TEST_PATIENCE_SECONDS)));
    }
    unsetenv("LP_NUM_THREADS");
}

TEST_F(Fake_Opener, A_Missing_Opener_Is_Reported) {
    setenv("PATH", folder.File("nowhere").c_str(), 1);
    Log_Capture log;
    EXPECT_FALSE(Shell_Open("https://example.org"));
    EXPECT_TRUE(log.Contains("xdg-open could not be started"));
}

}  // namespace
