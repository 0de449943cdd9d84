// Whole-file reading and the per-user files, written atomically.
#include "engine/core/files.h"
#include "engine/platform/user_data.h"
#include "support/log_capture.h"
#include "support/patience.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <thread>

TEST(Files, ReadWholeFileWithAndWithoutTerminator) {
    Temp_Folder folder;
    folder.Write("empty.bin", "");
    folder.Write("abc.txt", "abc");
    struct Case {
        const char* name;
        bool terminator;
        size_t size;
        const char* bytes;
    } cases[] = {
        {"empty.bin", true, 1, "\0"},
        {"empty.bin", false, 0, ""},
        {"abc.txt", true, 4, "abc\0"},
        {"abc.txt", false, 3, "abc"},
    };
    for (const Case& c : cases) {
        File_Buffer b = Read_Whole_File(folder.File(c.name).c_str(), c.terminator);
        ASSERT_NE(b.begin, nullptr) << c.name;
        EXPECT_EQ(b.Size(), c.size) << c.name;
        EXPECT_EQ(memcmp(b.begin, c.bytes, c.size), 0);
        Free_File_Buffer(b);
    }
    File_Buffer missing = Read_Whole_File(folder.File("nope").c_str(), true);
    EXPECT_EQ(missing.begin, nullptr);
    EXPECT_EQ(missing.end, nullptr);
}

TEST(Files, PrefixAndSize) {
    Temp_Folder folder;
    folder.Write("data.bin", "0123456789");
    char buffer[4];
    EXPECT_EQ(Read_File_Prefix(folder.File("data.bin").c_str(), buffer, 4), 4u);
    EXPECT_EQ(memcmp(buffer, "0123", 4), 0);
    EXPECT_EQ(Get_File_Size(folder.File("data.bin").c_str()), 10);
    EXPECT_EQ(Get_File_Size(folder.File("missing").c_str()), -1);
    EXPECT_EQ(Read_File_Prefix(folder.File("missing").c_str(), buffer, 4), 0u);
}

// Frees a reader that waits, in opening a named pipe, for a writer that never
// comes: past the test's patience, it opens the pipe's other end whenever a
// reader holds it, so a reader that blocks fails the test instead of hanging it.
class Pipe_Writer_Of_Last_Resort {
public:
    explicit Pipe_Writer_Of_Last_Resort(const std::string& path)
        : thread([this, path] {
              std::unique_lock<std::mutex> lock(mutex);
              if (wake.wait_until(lock, Test_Give_Up_Time(), [this] { return done; })) return;
              while (!done) {
                  lock.unlock();
                  // Opens only while a reader has the pipe open: a reader stuck there.
                  const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      close(fd);
                      freed_a_reader = true;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(10));
                  lock.lock();
              }
          }) {}
    // True when some reader had to be freed.
    bool Finish() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            done = true;
        }
        wake.notify_all();
        thread.join();
        return freed_a_reader;
    }

private:
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    std::atomic<bool> freed_a_reader{false};
    std::thread thread;
};

// A folder, a device or a named pipe where a file is expected is refused with a
// log line; the readers never size a buffer by what such a thing reports, and
// never wait for a pipe's writer.
TEST(Files, FoldersDevicesAndPipesAreNotFiles) {
    Temp_Folder folder;
    std::filesystem::create_directory(folder.File("settings.json"));
    ASSERT_EQ(mkfifo(folder.File("strings.l10n.xml").c_str(), 0644), 0);
    for (const std::string& path :
         {folder.File("settings.json"), std::string("/dev/zero"), folder.File("strings.l10n.xml")}) {
        SCOPED_TRACE(path);
        Pipe_Writer_Of_Last_Resort writer(path);
        Log_Capture log;
        File_Buffer whole = Read_Whole_File(path.c_str(), true);
        EXPECT_EQ(whole.begin, nullptr);
        char buffer[4];
        EXPECT_EQ(Read_File_Prefix(path.c_str(), buffer, 4), 0u);
        EXPECT_EQ(Get_File_Size(path.c_str()), -1);
        EXPECT_EQ(log.Count(path + " is not a regular file; not read."), 3);
        EXPECT_FALSE(writer.Finish()) << "a reader waited for the pipe's writer";
    }
}

TEST(User_Data, FolderFollowsXdgDataHomeElseHome) {
    Temp_Folder folder(true);
    EXPECT_EQ(Platform_User_Data_Folder(), folder.Path());
    EXPECT_EQ(Get_Documents_Path("Hollowmere/engine_settings.json"), folder.Path() + "/Hollowmere/engine_settings.json");

    setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
    const char* home = getenv("HOME");
    if (home && home[0] == '/') {
        EXPECT_EQ(Platform_User_Data_Folder(), std::string(home) + "/.local/share");
    }
}

TEST(User_Data, WriteCreatesEveryMissingFolderAndReadsBack) {
    Temp_Folder folder(true);
    const std::string text = "{ \"a\" : 1 }\n";
    ASSERT_TRUE(Write_Documents_File("Hollowmere/deeper/still/settings.json", text.data(), text.size()));
    EXPECT_EQ(folder.Read("Hollowmere/deeper/still/settings.json"), text);
    File_Buffer b = Read_Documents_File("Hollowmere/deeper/still/settings.json", false);
    ASSERT_NE(b.begin, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(b.begin), b.Size()), text);
    Free_File_Buffer(b);
}

TEST(User_Data, ReplacingKeepsNoTemporaryFilesBehind) {
    Temp_Folder folder(true);
    ASSERT_TRUE(Write_Documents_File("Hollowmere/save.dat", "one", 3));
    ASSERT_TRUE(Write_Documents_File("Hollowmere/save.dat", "two!", 4));
    EXPECT_EQ(folder.Read("Hollowmere/save.dat"), "two!");
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder.File("Hollowmere"))) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 1);
}

TEST(User_Data, FailedWriteIsLoggedReportedAndKeepsTheOldFile) {
    Temp_Folder folder(true);
    // The parent "folder" is a file: nothing can be created under it.
    folder.Write("Hollowmere", "i am a file");
    Log_Capture log;
    EXPECT_FALSE(Write_Documents_File("Hollowmere/save.dat", "new", 3));
    EXPECT_EQ(log.Count("Write_Documents_File: failed to write"), 1);
    EXPECT_EQ(folder.Read("Hollowmere"), "i am a file");

    // The target is a folder: the rename fails and what was there survives.
    folder.Write("Other/save.dat/keep.txt", "kept");
    EXPECT_FALSE(Write_Documents_File("Other/save.dat", "new", 3));
    EXPECT_EQ(folder.Read("Other/save.dat/keep.txt"), "kept");
}
