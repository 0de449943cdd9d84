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
bool Platform_Write_File_Atomic(const std::string& path, const void* data, size_t size,
                                std::string* error = nullptr);

// Removes what an interrupted Platform_Write_File_Atomic of `path` left behind
// (its temporary files beside it); returns how many were removed.
int Platform_Remove_Write_Leftovers(const std::string& path);

// The first of `path`, `path`.1, `path`.2, ... that names no file yet, so a copy
// kept aside never replaces one kept earlier; empty when all are taken.
std::string Platform_Unused_File_Name(const std::string& path);

// Whether an open file is a regular file: a folder, a device or a pipe opened by
// mistake has no size to read by.
bool Platform_Is_Regular_File(std::FILE* file);

// Stands in for the debugger output: the text goes to standard error.
void Platform_Debug_Output(const char* text);

// True when standard error is the very file standard output writes to (one
// terminal, one pipe, one log file), so text sent to both would show twice.
bool Platform_Debug_Output_Is_Stdout();
