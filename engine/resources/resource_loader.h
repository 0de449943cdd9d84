#pragma once
// Where asset bytes come from: the archive "data.zip", or, when it cannot be
// opened at start-up, each asset's loose file at the same relative path. A loose
// file written after the archive (an edit saved by the developer tools, a file
// changed by hand) is newer than anything packed, so it is read instead of the
// archive's copy, at load and at every hot reload; a folder or a pipe standing
// there newer than the archive fails the asset (logged).
#include <cstdint>
#include <map>
#include <memory>
#include <string>

struct Resource_Description;
typedef struct zip zip_t;

// The largest archive entry any asset can be. The largest shipped one is about
// 3.4 MB; a texture at the renderer's largest side (4096 x 4096, 4 bytes a pixel)
// is 64 MB raw. An entry declaring more is damaged or a zip bomb, and inflating
// it would cost the start-up a minute and a gigabyte for an asset no handler can use.
enum : uint64_t { RESOURCE_ZIP_ENTRY_MAX_BYTES = 64u * 1024u * 1024u };

class Resource_Loader {
public:
    virtual ~Resource_Loader() = default;
    // The asset's byte size; -1 when there is no such file.
    virtual int32_t Get_Size(const Resource_Description& description) = 0;
    // Fills `buffer` with the asset's first `size` bytes. Non-zero only when all of
    // them were read intact.
    virtual int32_t Read(const Resource_Description& description, uint8_t* buffer, int32_t size) = 0;
};

// Serves assets out of one zip archive, indexed once at construction. The mode
// (archive or loose files) is fixed for the object's life. Used by one thread.
class Resource_Loader_Zip final : public Resource_Loader {
public:
    // `archive_name` is relative to the current folder ("data.zip"). An entry that
    // declares more than `entry_max_bytes` counts as damaged: its size is given as
    // 0 and reading it fails. Tests lower the cap to keep their archives small.
    static std::unique_ptr<Resource_Loader_Zip> Create(const char* archive_name,
                                                       uint64_t entry_max_bytes = RESOURCE_ZIP_ENTRY_MAX_BYTES);
    ~Resource_Loader_Zip() override;

    int32_t Get_Size(const Resource_Description& description) override;
    int32_t Read(const Resource_Description& description, uint8_t* buffer, int32_t size) override;
    bool Is_Archive_Open() const { return archive_open; }

private:
    Resource_Loader_Zip(const char* archive_name, uint64_t entry_max_bytes);
    struct Zip_Entry {
        uint64_t file_index;
        uint64_t size;  // as the archive declares it
    };
    // The loose file of `description` when it is newer than the archive, else empty.
    std::string Newer_Loose_File(const Resource_Description& description) const;

    uint64_t entry_max_bytes = RESOURCE_ZIP_ENTRY_MAX_BYTES;
    bool archive_open = false;
    int64_t archive_time = 0;  // the archive's modification time, nanoseconds
    zip_t* archive = nullptr;
    std::map<std::string, Zip_Entry> entries;  // keyed by name with '\' separators
};

// A manifest path ('\' between folders) as a file-system path ('/').
std::string Loose_File_Path(const char* manifest_path);
