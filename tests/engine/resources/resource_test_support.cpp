/*
 * Builds the on-disk and in-memory pieces the resource tests share. Write_Zip writes archives
 * through libzip, and Working_Folder moves the process into a temporary folder for its lifetime.
 * The handlers turn loaded buffers into heap strings and count loads, frees and prepares into a
 * shared Test_Counters. Program data is joined from dependency strings read through Text_Of.
 * Update_Until polls the manager on the test thread.
 */
#include "resource_test_support.h"

#include "support/log_capture.h"
#include "support/patience.h"

#include <chrono>
#include <thread>
#include <unistd.h>
#include <zip.h>

void Write_Zip(const std::string& path, const std::vector<Zip_File>& files) {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return;
    for (const Zip_File& file : files) {
        if (!file.name.empty() && file.name.back() == '/') {
            zip_dir_add(archive, file.name.c_str(), ZIP_FL_ENC_UTF_8);
            continue;
        }
        // With freep 0, libzip does not take the bytes and reads them at zip_close, while files
        // still holds them.
        zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        const zip_int64_t index = zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // Only entries that were actually added get store; the others keep libzip's default
        // compression.
        if (index >= 0 && file.stored) zip_set_file_compression(archive, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    zip_close(archive);
}

Working_Folder::Working_Folder() {
    char buffer[4096];
    previous = getcwd(buffer, sizeof(buffer)) ? buffer : ".";
    // An empty previous tells the destructor the switch never happened, so it stays where it is.
    if (chdir(Path().c_str()) != 0) previous.clear();
}

Working_Folder::~Working_Folder() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) previous.clear();
}

void* Test_Text_Handler::Load(const Resource_Description&, Resource_Buffer buffer) {
    ++counters->loads;
    // A null buffer still yields an empty string, so Prepare and Free always receive a string.
    std::string* text = buffer.data ? new std::string(reinterpret_cast<const char*>(buffer.data), size_t(buffer.size))
                                    : new std::string();
    Free_Resource_Buffer(buffer);
    return text;
}

void* Test_Text_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) {
    std::string* text = static_cast<std::string*>(loaded);
    // rfind from position 0 tests only the prefix: 'FAILED' fails, 'XFAIL' does not.
    if (text->rfind("FAIL", 0) == 0) {
        delete text;
        return nullptr;
    }
    counters->prepared.push_back(*text);
    return text;
}

void Test_Text_Handler::Free(void* data) {
    ++counters->frees;
    delete static_cast<std::string*>(data);
}

void* Test_Program_Handler::Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) {
    delete static_cast<std::string*>(loaded);
    std::string* program = new std::string();
    for (int32_t i = 0; i < dependency_count; ++i) {
        // A dependency without data still contributes through Text_Of: texts 'a' and none give
        // 'a|<no data>' and one count in prepared_too_early.
        if (!dependencies[i] || !dependencies[i]->data) ++counters->prepared_too_early;
        if (i) *program += '|';
        *program += Text_Of(dependencies[i]);
    }
    counters->prepared.push_back(*program);
    return program;
}

const std::string& Text_Of(const Resource_Handle& handle) {
    static const std::string none = "<no data>";
    return handle && handle->data ? *static_cast<const std::string*>(handle->data) : none;
}

bool Update_Until(Resource_Manager& manager, const std::function<bool()>& done) {
    const auto deadline = Test_Give_Up_Time();
    while (std::chrono::steady_clock::now() < deadline) {
        manager.Update();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

// Log sinks must be registered before other threads log; the tests here start
// loader and monitor threads, so register the capture sink before main.
namespace {
const bool capture_sink_registered = [] {
    Log_Capture capture;
    return true;
}();
}  // namespace
