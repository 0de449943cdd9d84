/*
 * Gives the game its footing in the file system: the per-user data folder, making folders,
 * replacing a whole file, keeping damaged files aside, and advisory locks shared between
 * processes. A write goes to a temporary file beside the target, is flushed and then renamed over
 * the target, so a reader sees either the old file or the new one; Platform_Remove_Temp_Files
 * later clears any temporaries left behind. A copy kept aside gets a dated stem and the first free
 * numbered name, and is hard-linked where the file system allows, otherwise renamed or copied. A
 * failing call can fill an optional error string built from errno.
 */
#include "engine/platform/user_data.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

std::string Platform_User_Data_Folder() {
    std::string folder;
    const char* xdg = getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as is a relative or unset HOME, which gives an empty
    // result.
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
    // Each prefix is made at every '/' and once more at the end. For "/a/b" that means mkdir "/a",
    // then "/a/b"; the leading "/" alone is skipped.
    for (size_t i = 0; i <= path.size(); ++i) {
        if (i == path.size() || path[i] == '/') {
            if (!partial.empty() && partial != "/") {
                if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
            }
        }
        if (i < path.size()) partial.push_back(path[i]);
    }
    // EEXIST is also returned when a plain file has the name, so the final stat confirms that the
    // path really is a folder.
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// A bare name such as "save.json" gives an empty parent, which callers take as the current folder;
// "/x" gives "/".
std::string Platform_Parent_Folder(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return std::string();
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// What Platform_Write_File_Atomic adds to the name of its temporary file.
static const char* const TEMPORARY_SUFFIX = ".tmp.";

// Reads errno when it is called, so callers call it before close or unlink can overwrite errno.
static bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + strerror(errno);
    return false;
}

namespace {

// Keeps the file at `path` as `backup_path` too. Linked under a temporary name and
// renamed into place, so an earlier backup is replaced in one step.
void Keep_Backup(const std::string& path, const std::string& backup_path) {
    // An empty file or a folder under the name holds nothing to fall back on, and
    // must never push a good backup out.
    struct stat st;
    // lstat does not follow a symbolic link, so a link under the name is not backed up either.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return;
    // This name starts with path plus ".tmp.", so Platform_Remove_Temp_Files also removes it if it
    // is left behind.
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

    // mkstemp replaces the six X's with a unique tail and fails rather than reuse a name that
    // already exists.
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
    // The data is flushed before the rename, so the name never points at a file whose bytes have
    // not reached the disk.
    if (fsync(fd) != 0) {
        Fail(error, "cannot flush " + temp);
        close(fd);
        unlink(temp.c_str());
        return false;
    }
    // mkstemp creates the file readable by its owner only; this gives it the usual 0644.
    fchmod(fd, 0644);
    if (close(fd) != 0) {
        Fail(error, "cannot close " + temp);
        unlink(temp.c_str());
        return false;
    }
    // The backup is linked while the old file still holds the name, just before the rename takes
    // the name away from it.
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
    // For "/d/store.json" the prefix is "store.json.tmp.", which matches both the mkstemp
    // temporaries and the ".tmp.bak" link.
    const std::string prefix = path.substr(folder.empty() ? 0 : folder.size() + 1) + TEMPORARY_SUFFIX;
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* entry = readdir(dir)) {
        if (strncmp(entry->d_name, prefix.c_str(), prefix.size()) != 0) continue;
        const std::string name = folder.empty() ? std::string(entry->d_name) : folder + "/" + entry->d_name;
        // Only the entries actually removed are counted.
        if (unlink(name.c_str()) == 0) ++removed;
    }
    closedir(dir);
    return removed;
}

std::string Platform_Dated_Copy_Stem(const std::string& path, const char* label) {
    const time_t now = time(nullptr);
    struct tm utc = {};
    // The stamp is in UTC and written as year, month and day, a dash, then hour, minute and
    // second.
    gmtime_r(&now, &utc);
    char stamp[32];
    strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    return path + "." + label + "-" + stamp;
}

std::string Platform_Corrupt_Copy_Stem(const std::string& path) { return Platform_Dated_Copy_Stem(path, "corrupt"); }

namespace {

// The names a copy kept aside may take, in the order they are tried.
std::string Aside_Name(const std::string& stem, int n) { return n == 1 ? stem : stem + "-" + std::to_string(n); }
constexpr int ASIDE_NAMES = 999;

enum class Link_Result { LINKED, UNSUPPORTED, FAILED };

// Links `path` under the first free name of `stem`. A hard link fails when the
// name is taken, so no earlier copy is ever replaced.
Link_Result Link_Aside(const std::string& path, const std::string& stem, std::string* target) {
    for (int n = 1; n <= ASIDE_NAMES; ++n) {
        *target = Aside_Name(stem, n);
        // link refuses an existing target, so the check and the claim happen in one step.
        if (link(path.c_str(), target->c_str()) == 0) return Link_Result::LINKED;
        if (errno == EEXIST) continue;
        // Folders cannot be linked, nor anything on a file system without links.
        if (errno == EPERM || errno == ENOTSUP || errno == EXDEV) return Link_Result::UNSUPPORTED;
        return Link_Result::FAILED;
    }
    // When all 999 names are taken, errno is set so that the caller's Fail message says why.
    errno = EEXIST;
    return Link_Result::FAILED;
}

// The first name of `stem` that nothing has yet; empty when all are taken.
std::string Free_Aside_Name(const std::string& stem) {
    struct stat st;
    for (int n = 1; n <= ASIDE_NAMES; ++n) {
        const std::string target = Aside_Name(stem, n);
        if (lstat(target.c_str(), &st) != 0) return target;
    }
    errno = EEXIST;
    return std::string();
}

// Copies the bytes of `from` into a new file `to`, which must not exist yet.
bool Copy_Bytes(const std::string& from, const std::string& to) {
    const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return false;
    // O_EXCL makes the open fail rather than truncate a file that appeared under the name.
    const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        close(in);
        return false;
    }
    char chunk[65536];
    bool ok = true;
    for (;;) {
        const ssize_t got = read(in, chunk, sizeof chunk);
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < got && ok;) {
            const ssize_t n = write(out, chunk + done, size_t(got - done));
            // A write interrupted by a signal is simply tried again; a partial write moves on by
            // what was written.
            if (n < 0 && errno != EINTR) ok = false;
            if (n > 0) done += n;
        }
        if (!ok) break;
    }
    if (ok && fsync(out) != 0) ok = false;
    // errno is saved so that the two closes and the unlink cannot hide the step that failed.
    const int saved_errno = errno;
    close(in);
    if (close(out) != 0) ok = false;
    if (!ok) unlink(to.c_str());
    errno = saved_errno;
    return ok;
}

}  // namespace

bool Platform_Move_File_Aside(const std::string& path, const std::string& stem, std::string* moved_to,
                              std::string* error) {
    std::string target;
    switch (Link_Aside(path, stem, &target)) {
        case Link_Result::LINKED:
            // After the link the file has both names; dropping the old one completes the move.
            unlink(path.c_str());
            break;
        case Link_Result::FAILED:
            return Fail(error, "cannot move " + path);
        case Link_Result::UNSUPPORTED:
            // Check the name, then rename: a rename would replace what has it.
            target = Free_Aside_Name(stem);
            if (target.empty()) return Fail(error, "no free name beside " + stem);
            // rename moves a folder too, so this is the path a folder under the store's name
            // takes.
            if (rename(path.c_str(), target.c_str()) != 0) return Fail(error, "cannot move " + path);
            break;
    }
    if (moved_to) *moved_to = target;
    return true;
}

bool Platform_Keep_Copy_Aside(const std::string& path, const std::string& stem, std::string* kept_to,
                              std::string* error) {
    std::string target;
    switch (Link_Aside(path, stem, &target)) {
        // A hard link shares the file's data, so it stays the old contents only while the original
        // is replaced by rename rather than written in place.
        case Link_Result::LINKED:
            break;
        case Link_Result::FAILED:
            return Fail(error, "cannot keep a copy of " + path);
        case Link_Result::UNSUPPORTED:
            target = Free_Aside_Name(stem);
            if (target.empty()) return Fail(error, "no free name beside " + stem);
            if (!Copy_Bytes(path, target)) return Fail(error, "cannot copy " + path);
            break;
    }
    if (kept_to) *kept_to = target;
    return true;
}

Platform_Lock_Result Platform_Lock_File(const std::string& path, int* fd, std::string* error) {
    *fd = -1;
    const std::string folder = Platform_Parent_Folder(path);
    if (!folder.empty() && !Platform_Make_Directories(folder)) {
        Fail(error, "cannot create folder " + folder);
        return Platform_Lock_Result::FAILED;
    }
    // Close-on-exec: a program the game starts (a web browser) must not keep the
    // lock after the game has ended.
    const int file = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (file < 0) {
        Fail(error, "cannot open " + path);
        return Platform_Lock_Result::FAILED;
    }
    while (flock(file, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        // A lock held by another process is no error, so no message is set for it.
        const bool held = errno == EWOULDBLOCK;
        if (!held) Fail(error, "cannot lock " + path);
        close(file);
        return held ? Platform_Lock_Result::HELD_ELSEWHERE : Platform_Lock_Result::FAILED;
    }
    *fd = file;
    return Platform_Lock_Result::TAKEN;
}

void Platform_Unlock_File(int fd) {
    // Accepts the -1 that a failed Platform_Lock_File leaves, so callers can unlock without
    // checking.
    if (fd < 0) return;
    flock(fd, LOCK_UN);
    close(fd);
}

bool Platform_File_Is_Locked(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) return false;
    int result = 0;
    // The shared probe fails only against an exclusive lock; a missing file counts as not locked.
    while ((result = flock(file, LOCK_SH | LOCK_NB)) != 0 && errno == EINTR) {
    }
    const bool locked = result != 0 && errno == EWOULDBLOCK;
    close(file);  // also drops the probe's own shared lock
    return locked;
}

void Platform_Debug_Output(const char* text) {
    fputs(text, stderr);
}

bool Platform_Debug_Output_Is_Stdout() {
    struct stat out, err;
    if (fstat(STDOUT_FILENO, &out) != 0 || fstat(STDERR_FILENO, &err) != 0) return false;
    // The same device and inode mean both streams lead to the same terminal, file or pipe.
    return out.st_dev == err.st_dev && out.st_ino == err.st_ino;
}

std::FILE* Platform_Open_Regular_File(const char* path, bool* not_regular) {
    if (not_regular) *not_regular = false;
    if (!path) return nullptr;
    // Opened without waiting: a plain open of a named pipe waits until someone
    // writes to it, which may be never.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        if (not_regular) *not_regular = true;
        return nullptr;
    }
    const int flags = fcntl(fd, F_GETFL);
    // Blocking mode is restored once the file is known to be regular, so reads through the FILE
    // behave normally.
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    // If fdopen fails it has not taken the descriptor, so it is closed here.
    if (!file) close(fd);
    return file;
}

int Platform_Remove_Write_Leftovers(const std::string& path) { return Platform_Remove_Temp_Files(path); }

std::string Platform_Unused_File_Name(const std::string& path) {
    struct stat st;
    // lstat counts even a dangling symbolic link as taken. A free path is returned as it is;
    // otherwise ".1" to ".999" are tried, and an empty result means all are taken.
    if (lstat(path.c_str(), &st) != 0) return path;
    for (int n = 1; n < 1000; ++n) {
        const std::string candidate = path + "." + std::to_string(n);
        if (lstat(candidate.c_str(), &st) != 0) return candidate;
    }
    return std::string();
}
