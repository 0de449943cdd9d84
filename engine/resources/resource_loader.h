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

// The most the entries of one archive may declare together. The shipped data
// inflates to about 30 MB: this leaves room for it to grow more than tenfold, or
// for eight assets at the entry cap, while a start that loads all of it stays
// near a gigabyte resident (the game itself holds some 350 MB). Each entry's
// declared size is what a load allocates for it, and every asset may be held at
// once (the map scripts are, while their templates are measured), so an archive
// declaring more is refused as a whole, as one that does not open: damaged, or a
// zip bomb. Entries past the entry cap count for nothing here: they are never
// inflated.
enum : uint64_t { RESOURCE_ZIP_TOTAL_MAX_BYTES = 512u * 1024u * 1024u };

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
    // An archive whose entries within that cap declare more than
    // RESOURCE_ZIP_TOTAL_MAX_BYTES together is not opened: loose files are read,
    // as for an archive that does not open.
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
