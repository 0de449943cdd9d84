#include "engine/platform/user_data.h"

#include <cerrno>
#include <dirent.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::string Platform_User_Data_Folder() {
    std::string folder;
    const char* xdg = getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') {
        folder = xdg;
    } else {
        const char* home = getenv("HOME");
        if (!home || home[0] != '/') return std::string();
        folder = std::string(home) + "/.local/share";
    }
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

bool Platform_Make_Directories(const std::string& path) {
    if (path.empty()) return false;
    std::string partial;
    partial.reserve(path.size());
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && partial != "/") {
                if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
            }
        }
        if (i < path.size()) partial.push_back(path[i]);
    }
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string Platform_Parent_Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What Platform_Write_File_Atomic adds to the name of its temporary file.
static const char* const TEMPORARY_SUFFIX = ".tmp.";

static bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + strerror(errno);
    return false;
}

namespace {

// Keeps the file at `path` as `backup_path` too. Linked under a temporary name and
// renamed into place, so an earlier backup is replaced in one step.
void Keep_Backup(const std::string& path, const std::string& backup_path) {
    const std::string linked = path + ".tmp.bak";
    unlink(linked.c_str());
    if (link(path.c_str(), linked.c_str()) != 0) return;  // no old file, or links unsupported
    if (rename(linked.c_str(), backup_path.c_str()) != 0) unlink(linked.c_str());
}

}  // namespace

bool Platform_Write_File_Atomic(const std::string& path, const void* data, size_t size, std::string* error,
                                const std::string* backup_path) {
    const std::string folder = Platform_Parent_Folder(path);
    if (!folder.empty() && !Platform_Make_Directories(folder)) return Fail(error, "cannot create folder " + folder);

    std::string temp = path + TEMPORARY_SUFFIX + "XXXXXX";
    const int fd = mkstemp(temp.data());
    if (fd < 0) return Fail(error, "cannot create " + temp);

    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    while (written < size) {
        const ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(error, "cannot write " + temp);
            close(fd);
            unlink(temp.c_str());
            return false;
        }
        written += size_t(n);
    }
    if (fsync(fd) != 0) {
        Fail(error, "cannot flush " + temp);
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    fchmod(fd, 0644);
    if (close(fd) != 0) {
        Fail(error, "cannot close " + temp);
        unlink(temp.c_str());
        return false;
    }
    if (backup_path) Keep_Backup(path, *backup_path);
    if (rename(temp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot replace " + path);
        unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable.
    const int dir = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return true;
}

int Platform_Remove_Temp_Files(const std::string& path) {
    const std::string folder = Platform_Parent_Folder(path);
    const std::string prefix = path.substr(folder.empty() ? 0 : folder.size() + 1) + ".tmp.";
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        const std::string name = folder.empty() ? std::string(entry->d_name) : folder + "/" + entry->d_name;
        if (unlink(name.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

std::string Platform_Corrupt_Copy_Stem(const std::string& path) {
    const time_t now = time(nullptr);
    struct tm utc = {};
    gmtime_r(&now, &utc);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return path + ".corrupt-" + stamp;
}

bool Platform_Move_File_Aside(const std::string& path, const std::string& stem, std::string* moved_to,
                              std::string* error) {
    for (int n = 1; n < 1000; ++n) {
        const std::string target = n == 1 ? stem : stem + "-" + std::to_string(n);
        // A hard link fails when the name is taken, so no earlier copy is ever replaced.
        if (link(path.c_str(), target.c_str()) == 0) {
            unlink(path.c_str());
            if (moved_to) *moved_to = target;
            return true;
        }
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != ENOTSUP && errno != EXDEV) return Fail(error, "cannot move " + path);
        // A file system without links: check the name, then rename.
        struct stat st;
        if (lstat(target.c_str(), &st) == 0) continue;
        if (rename(path.c_str(), target.c_str()) != 0) return Fail(error, "cannot move " + path);
        if (moved_to) *moved_to = target;
        return true;
    }
    errno = EEXIST;
    return Fail(error, "no free name beside " + stem);
}

void Platform_Debug_Output(const char* text) {
    fputs(text, stderr);
}

bool Platform_Debug_Output_Is_Stdout() {
    struct stat out, err;
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

bool Platform_Is_Regular_File(std::FILE* file) {
    struct stat st;
    return file && fstat(fileno(file), &st) == 0 && S_ISREG(st.st_mode);
}

int Platform_Remove_Write_Leftovers(const std::string& path) {
    const std::string folder = Platform_Parent_Folder(path);
    const std::string prefix = path.substr(folder.empty() ? 0 : folder.size() + 1) + TEMPORARY_SUFFIX;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        const std::string leftover = folder.empty() ? std::string(entry->d_name) : folder + "/" + entry->d_name;
        if (unlink(leftover.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

std::string Platform_Unused_File_Name(const std::string& path) {
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return path;
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = path + "." + std::to_string(n);
        if (lstat(candidate.c_str(), &st) != 0) return candidate;
    }
    return std::string();
}
