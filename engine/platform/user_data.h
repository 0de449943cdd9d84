#pragma once
// Where the game keeps the files a player would miss, and how it writes them.
// This layer stands below the log: it reports failures through its results.
#include <cstddef>
#include <cstdio>
#include <string>

// The user's data folder: $XDG_DATA_HOME, else $HOME/.local/share; never ends in '/'.
// Empty when neither variable gives an absolute path.
std::string Platform_User_Data_Folder();

// Creates the folder and every missing parent (like `mkdir -p`). True when the
// folder exists afterwards.
bool Platform_Make_Directories(const std::string& path);

// The folder part of a path ("a/b/c.json" -> "a/b"); empty for a bare file name.
std::string Platform_Parent_Folder(const std::string& path);

// Writes the bytes to a temporary file beside `path`, flushes it to disk and renames
// it over `path`, so a crash or a failed write never loses the previous file.
// Creates missing parent folders. On failure the old file is untouched, the
// temporary file removed, and `error` (when given) says what failed.
// With a `backup_path`, the file being replaced (when there is one) is first
// hard-linked under that name, replacing an earlier backup: the last good file
// stays at hand and `path` itself never goes missing. An empty file or anything
// but a regular file is never made the backup, so a good backup outlives it. A
// failed backup does not stop the write.
bool Platform_Write_File_Atomic(const std::string& path, const void* data, size_t size,
                                std::string* error = nullptr, const std::string* backup_path = nullptr);

// Removes the temporary files that writes to `path` leave when the process dies
// mid-write ("<path>.tmp.*"). Returns how many were removed.
int Platform_Remove_Temp_Files(const std::string& path);

// "<path>.corrupt-<date>-<time>" (UTC, to the second): where a file that cannot be
// read is kept, byte for byte, beside its replacement.
std::string Platform_Corrupt_Copy_Stem(const std::string& path);
// "<path>.<label>-<date>-<time>" (UTC, to the second), for other copies kept aside.
std::string Platform_Dated_Copy_Stem(const std::string& path, const char* label);

// Moves `path` to the first free name of `stem`, "<stem>-2", "<stem>-3" ... and
// never over an existing file; the bytes stay as they were. `moved_to` gets the
// new name. False when nothing could be moved.
bool Platform_Move_File_Aside(const std::string& path, const std::string& stem, std::string* moved_to = nullptr,
                              std::string* error = nullptr);

// Keeps the file at `path` also under the first free name of `stem` (as above),
// leaving `path` as it is: a hard link where the file system has them, else a
// copy of the bytes. `kept_to` gets the new name. False when nothing was kept.
bool Platform_Keep_Copy_Aside(const std::string& path, const std::string& stem, std::string* kept_to = nullptr,
                              std::string* error = nullptr);

// Removes what an interrupted Platform_Write_File_Atomic of `path` left behind
// (its temporary files beside it); returns how many were removed.
int Platform_Remove_Write_Leftovers(const std::string& path);

// The first of `path`, `path`.1, `path`.2, ... that names no file yet, so a copy
// kept aside never replaces one kept earlier; empty when all are taken.
std::string Platform_Unused_File_Name(const std::string& path);

// Opens `path` for reading in binary mode when it is a regular file. Null when it
// cannot be opened, or when it is a folder, a device or a pipe, which have no
// size to read by (`not_regular` then says so). A named pipe is never waited
// on for a writer.
std::FILE* Platform_Open_Regular_File(const char* path, bool* not_regular);

enum class Platform_Lock_Result : int {
    TAKEN,           // this process holds the lock now
    HELD_ELSEWHERE,  // another process holds it
    FAILED,          // the lock file cannot be made or locked here
};

// Takes the exclusive lock of the lock file `path` (created, with its folders, when
// missing) without waiting. It is held until Platform_Unlock_File, or until the
// process ends, however it ends: a killed program leaves no stale lock. Programs
// the game starts do not inherit it. `fd` gets what Platform_Unlock_File takes.
Platform_Lock_Result Platform_Lock_File(const std::string& path, int* fd, std::string* error = nullptr);
void Platform_Unlock_File(int fd);

// Whether a process holds the lock of `path` through some other descriptor than
// the caller's; false when there is no such file.
bool Platform_File_Is_Locked(const std::string& path);

// Stands in for the debugger output: the text goes to standard error.
void Platform_Debug_Output(const char* text);

// True when standard error is the very file standard output writes to (one
// terminal, one pipe, one log file), so text sent to both would show twice.
bool Platform_Debug_Output_Is_Stdout();
