#pragma once
// Helpers shared by the resource tests: archives built on the spot, a working
// folder to stand in, small handlers that record what happens to them.
#include "engine/resources/resource_manager.h"
#include "support/temp_folder.h"

#include <atomic>
#include <functional>
#include <string>
#include <vector>

struct Zip_File {
    std::string name;  // as stored, '/' between folders; a trailing '/' makes a folder entry
    std::string bytes;
    bool stored = false;  // no compression
};
void Write_Zip(const std::string& path, const std::vector<Zip_File>& files);

// A temporary folder that is the current folder while the object lives; loose
// asset files are read relative to it.
class Working_Folder : public Temp_Folder {
public:
    Working_Folder();
    ~Working_Folder();

private:
    std::string previous;
};

// Text assets: the data is a std::string; a text starting with "FAIL" fails Prepare.
struct Test_Counters {
    std::atomic<int> loads{0};
    std::atomic<int> frees{0};
    std::vector<std::string> prepared;  // what each successful Prepare made, in order (main thread)
    int prepared_too_early = 0;         // Prepare ran while a dependency had no data
};

class Test_Text_Handler : public Resource_Handler {
public:
    Test_Counters* counters;
    explicit Test_Text_Handler(Test_Counters& counters_) : counters(&counters_) {}
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Text_Buffer(size); }
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;
};

// Programs: built from their dependencies' texts, joined with '|'.
class Test_Program_Handler : public Test_Text_Handler {
public:
    using Test_Text_Handler::Test_Text_Handler;
    Resource_Buffer Allocate_Buffer(int32_t) override { return Resource_Buffer(); }
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
};

const std::string& Text_Of(const Resource_Handle& handle);
// Runs Update until `done` holds (true) or a few seconds pass (false).
bool Update_Until(Resource_Manager& manager, const std::function<bool()>& done);
