#pragma once
// Whole-file reading and writing, and the per-user files of the game.
#include <cstddef>
#include <cstdint>
#include <string>

// Bytes allocated with new[]; the caller frees them with Free_File_Buffer (or delete[] begin).
struct File_Buffer {
    uint8_t* begin = nullptr;
    uint8_t* end = nullptr;
    size_t Size() const { return size_t(end - begin); }
};
void Free_File_Buffer(File_Buffer& buffer);

// {null, null} when the file cannot be opened or read. With a terminator the range
// includes one trailing 0 byte after the file's bytes. A folder, device or pipe
// under the name is refused with a log line by all three readers.
File_Buffer Read_Whole_File(const char* path, bool add_terminator);
// Reads up to `size` bytes; returns how many were read (0 when the file cannot be opened).
size_t Read_File_Prefix(const char* path, void* destination, size_t size);
// The file's size in bytes, -1 when it cannot be opened.
int32_t Get_File_Size(const char* path);

// The user's data folder joined with `name` ("Hollowmere/engine_settings.json").
std::string Get_Documents_Path(const char* name);
File_Buffer Read_Documents_File(const char* name, bool add_terminator);
// Written atomically (temporary file, flush, rename), missing folders created.
// A failure is logged ("Write_Documents_File: ...") and returned as false; the
// previous file then survives untouched. With `backup_name`, the file replaced
// is kept under that name (see Platform_Write_File_Atomic).
bool Write_Documents_File(const char* name, const void* data, size_t size, const char* backup_name = nullptr);
