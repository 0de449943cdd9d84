// Copies the hand-written text assets from data/ into the data folder, refusing
// files that would fail to load: JSON and XML must parse, and the menu layout's
// numeric ids must be the name hashes of its string ids (the game looks items
// up by hash only, so a stale number would silently hide an item).
#include <json/json.h>
#include <tinyxml2.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "datagen/common/datagen_common.h"
#include "engine/core/hash.h"

namespace fs = std::filesystem;

// True when `text` ends with `suffix`; a text shorter than the suffix is never a match. For
// example "menu.layout.json" ends with both ".json" and ".layout.json", so a layout file gets both
// checks below.
static bool Ends_With(const std::string& text, const char* suffix) {
    size_t n = std::char_traits<char>::length(suffix);
    return text.size() >= n && text.compare(text.size() - n, n, suffix) == 0;
}

static bool Parse_Json(const std::vector<uint8_t>& bytes, Json::Value& root, std::string& errors) {
    Json::CharReaderBuilder builder;
    // With failIfExtra, anything other than whitespace after the root value is a parse error, so a
    // file holding two concatenated objects is refused.
    builder["failIfExtra"] = true;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    // The bytes carry no terminating zero, so the reader is given an explicit end pointer rather
    // than a C string.
    const char* begin = reinterpret_cast<const char*>(bytes.data());
    return reader->parse(begin, begin + bytes.size(), &root, &errors);
}

// Every mismatch of an item or of one of its animations is reported, not only the first, so one
// run lists all stale hashes in a file.
static void Check_Layout_Hashes(Datagen_Output& out, const std::string& name, const Json::Value& root) {
    for (const Json::Value& item : root["layout_items"]) {
        std::string id = item["id"].asString();
        if (item["hashed_id"].asUInt() != Djb2_Hash(id.c_str()))
            out.Fail("%s: item \"%s\" has a wrong hashed_id", name.c_str(), id.c_str());
        for (const Json::Value& animation : item["animations"]) {
            std::string animation_id = animation["id"].asString();
            if (animation["hashed_id"].asUInt() != Djb2_Hash(animation_id.c_str()))
                out.Fail("%s: animation \"%s\" of \"%s\" has a wrong hashed_id", name.c_str(),
                         animation_id.c_str(), id.c_str());
        }
    }
}

int main(int argc, char** argv) {
    // argv[1] is where the output goes and argv[2] is the source tree. A missing argument exits
    // with status 2 before anything is written.
    if (argc < 3) {
        std::fprintf(stderr, "usage: datagen_text <data dir> <source dir>\n");
        return 2;
    }
    Datagen_Output out("datagen_text", argv[1]);
    fs::path source_root = fs::path(argv[2]) / "data";

    // Sorted so that messages come in a stable order.
    std::vector<fs::path> files;
    // The error_code overloads keep a listing failure from throwing. The loop stops at the first
    // error, which is reported once, and any files found before it are still processed.
    std::error_code error;
    for (auto it = fs::recursive_directory_iterator(source_root, error); !error && it != fs::end(it);
         it.increment(error))
        if (it->is_regular_file()) files.push_back(it->path());
    if (error) out.Fail("cannot list %s", source_root.c_str());
    std::sort(files.begin(), files.end());

    for (const fs::path& file : files) {
        // The path relative to source_root, with forward slashes on every platform, serves both as
        // the output name and in messages, so the output mirrors the source tree.
        std::string relative = fs::relative(file, source_root).generic_string();
        std::vector<uint8_t> bytes;
        // An unreadable file is reported and skipped, and the loop goes on, so one run reports
        // every bad file.
        if (!Read_File_Bytes(file.string(), bytes)) {
            out.Fail("cannot read %s", file.c_str());
            continue;
        }
        if (Ends_With(relative, ".json")) {
            Json::Value root;
            std::string errors;
            if (!Parse_Json(bytes, root, errors)) {
                out.Fail("%s is not valid JSON: %s", relative.c_str(), errors.c_str());
                continue;
            }
            // Unlike a parse failure, a hash mismatch does not skip the file: it is reported
            // through out.Fail and the bytes are still written below.
            if (Ends_With(relative, ".layout.json")) Check_Layout_Hashes(out, relative, root);
        } else if (Ends_With(relative, ".xml")) {
            tinyxml2::XMLDocument document;
            if (document.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size()) !=
                tinyxml2::XML_SUCCESS) {
                out.Fail("%s is not valid XML: %s", relative.c_str(), document.ErrorStr());
                continue;
            }
        }
        // Files with any other extension are copied without a check.
        out.Write(relative, bytes.data(), bytes.size());
    }
    // The process exit status is whatever out.Finish returns.
    return out.Finish();
}
