/*
 * Reads whole files into new[] buffers, reads prefixes and sizes, and builds and writes per-user
 * paths. Every reader opens through Open_Regular_File, so non-regular files are refused with a log
 * line. Writes go through Platform_Write_File_Atomic.
 */
#include "engine/core/files.h"

#include "engine/core/log.h"
#include "engine/platform/user_data.h"

#include <cstdio>

// delete[] on null does nothing, and both pointers are reset, so freeing twice does no harm.
void Free_File_Buffer(File_Buffer& buffer) {
    delete[] buffer.begin;
    buffer.begin = buffer.end = nullptr;
}

namespace {

// Opens a regular file for reading; a folder, device or pipe under the name is
// refused (logged on behalf of `caller`), since it has no size to read by.
FILE* Open_Regular_File(const char* path, const char* caller) {
    bool not_regular = false;
    FILE* f = Platform_Open_Regular_File(path, &not_regular);
    if (not_regular) Log_Message("%s: %s is not a regular file; not read.", caller, path);
    return f;
}

}  // namespace

// The size comes from seeking to the end. Failing to open, measure or rewind the file gives {null,
// null}.
File_Buffer Read_Whole_File(const char* path, bool add_terminator) {
    File_Buffer result;
    FILE* f = Open_Regular_File(path, "Read_Whole_File");
    if (!f) return result;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    if (size < 0 || fseek(f, 0, SEEK_SET) != 0) {
        fclose(f);
        return result;
    }
    // An empty file without a terminator still gets a non-null zero-length allocation, so begin ==
    // end, which is how "empty" differs from "unreadable".
    uint8_t* bytes = new uint8_t[size_t(size) + (add_terminator ? 1 : 0)];
    const size_t got = size > 0 ? fread(bytes, 1, size_t(size), f) : 0;
    fclose(f);
    // A short read discards the bytes and returns {null, null}.
    if (got != size_t(size)) {
        delete[] bytes;
        return result;
    }
    if (add_terminator) bytes[size] = 0;
    result.begin = bytes;
    // end counts the terminator, so Size() is the file size plus 1 when one was added.
    result.end = bytes + size + (add_terminator ? 1 : 0);
    return result;
}

size_t Read_File_Prefix(const char* path, void* destination, size_t size) {
    FILE* f = Open_Regular_File(path, "Read_File_Prefix");
    if (!f) return 0;
    const size_t got = fread(destination, 1, size, f);
    fclose(f);
    return got;
}

int32_t Get_File_Size(const char* path) {
    FILE* f = Open_Regular_File(path, "Get_File_Size");
    if (!f) return -1;
    long size = -1;
    if (fseek(f, 0, SEEK_END) == 0) size = ftell(f);
    fclose(f);
    // Sizes beyond INT32_MAX also give -1.
    return size < 0 || size > INT32_MAX ? -1 : int32_t(size);
}

std::string Get_Documents_Path(const char* name) {
    std::string folder = Platform_User_Data_Folder();
    if (folder.empty()) folder.push_back('.');  // no home: fall back to the working folder
    folder.push_back('/');
    folder.append(name);
    return folder;
}

File_Buffer Read_Documents_File(const char* name, bool add_terminator) {
    return Read_Whole_File(Get_Documents_Path(name).c_str(), add_terminator);
}

bool Write_Documents_File(const char* name, const void* data, size_t size, const char* backup_name) {
    const std::string path = Get_Documents_Path(name);
    // The backup path is built only when a backup name was given.
    const std::string backup = backup_name ? Get_Documents_Path(backup_name) : std::string();
    std::string error;
    if (!Platform_Write_File_Atomic(path, data, size, &error, backup_name ? &backup : nullptr)) {
        Log_Message("Write_Documents_File: failed to write %s (%s); the previous file is kept.", path.c_str(),
                    error.c_str());
        return false;
    }
    return true;
}
