#pragma once
// Reads .skel files (skeleton_format.h) into Skeleton_Data for the game's
// skeleton set. Every count, index and length is checked against the bytes
// given: a truncated or corrupt file yields null and an error text, and the
// reader never reads outside the bytes.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/skeletal/skeleton_data.h"

class Skeleton_Reader {
public:
    // Attachments find their images among the atlas's regions (full names).
    // Without an atlas the regions stay null: the file is only checked.
    explicit Skeleton_Reader(const Atlas* atlas) : loader(atlas) {}

    // Null on failure; Error() then says why.
    std::unique_ptr<Skeleton_Data> Read(const uint8_t* bytes, size_t length);
    const std::string& Error() const { return error; }

private:
    Atlas_Attachment_Loader loader;
    std::string error;
};
