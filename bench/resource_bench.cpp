// Loading the start-up load groups (100, 0, 400) from data.zip through the
// resource manager, against extracting the same entries with libzip alone.
// Run from the build folder, where the data set's data.zip lives.
#include "engine/resources/resource_bundle.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_manager.h"
#include "game/assets/asset_manifest.h"

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <thread>
#include <unordered_map>
#include <vector>
#include <zip.h>

namespace {

const char* const ARCHIVE = "data.zip";
const int32_t GROUPS[] = {LOAD_GROUP_BOOT, LOAD_GROUP_MAIN, LOAD_GROUP_SCRIPTS};

// Both benchmarks open the archive by the relative path ARCHIVE, so this stat check against the
// current folder runs before any timing, and on failure the benchmark is marked skipped and the
// caller returns before its loop.
bool Archive_Present(benchmark::State& state) {
    struct stat info;
    if (stat(ARCHIVE, &info) == 0) return true;
    state.SkipWithError("data.zip is not in the current folder; run the benchmark from the build folder");
    return false;
}

// Keeps the bytes as they are, like the text and raw handlers do.
struct Bytes_Handler : Resource_Handler {
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Exact_Buffer(size); }
    // Load wraps the buffer in a heap-allocated Resource_Buffer and Prepare hands that same
    // pointer on, so the pointer Free receives is the one Load made.
    void* Load(const Resource_Description&, Resource_Buffer buffer) override { return new Resource_Buffer(buffer); }
    void* Prepare(void* loaded, const Resource_Handle*, int32_t) override { return loaded; }
    void Free(void* data) override {
        Resource_Buffer* buffer = static_cast<Resource_Buffer*>(data);
        // The wrapped buffer is released before the wrapper is deleted, because releasing it reads
        // *buffer.
        Free_Resource_Buffer(*buffer);
        delete buffer;
    }
};

void BM_Load_Groups_Through_Manager(benchmark::State& state) {
    if (!Archive_Present(state)) return;
    for (auto _ : state) {
        // A fresh manager each iteration means nothing loaded in one pass is reused by the next.
        std::unique_ptr<Resource_Manager> manager = Resource_Manager::Create(ARCHIVE, false);
        manager->Register_Handler(DEFAULT_RESOURCE_TYPE_ID, std::make_unique<Bytes_Handler>());
        std::vector<std::shared_ptr<Resource_Bundle>> bundles;
        for (const int32_t group : GROUPS) bundles.push_back(Load_Asset_Group(*manager, GAME_ASSET_CATALOGUE, group));
        // The loop calls Update, then yields, until every bundle reports Is_Loaded in the same
        // pass.
        for (bool loaded = false; !loaded; std::this_thread::yield()) {
            manager->Update();
            loaded = true;
            for (const auto& bundle : bundles) loaded = loaded && bundle->Is_Loaded();
        }
        // Teardown is inside the timed loop, so the figure includes releasing every resource; the
        // bundles go first, while their manager still exists.
        bundles.clear();
        manager.reset();
    }
}
BENCHMARK(BM_Load_Groups_Through_Manager)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Extract_Same_Entries_With_Libzip(benchmark::State& state) {
    if (!Archive_Present(state)) return;
    std::vector<std::string> names;
    // Entry names are gathered once, outside timing; rows without a path are skipped and the rest
    // go through Loose_File_Path so they can be looked up among the archive's names.
    for (const int32_t group : GROUPS) {
        const Asset_Manifest_Entry* rows[ASSET_COUNT];
        const int32_t count = Collect_Load_Group(group, rows, ASSET_COUNT);
        for (int32_t i = 0; i < count; ++i)
            if (rows[i]->path) names.push_back(Loose_File_Path(rows[i]->path));
    }
    for (auto _ : state) {
        int error = 0;
        zip_t* archive = zip_open(ARCHIVE, ZIP_RDONLY, &error);
        if (!archive) {
            state.SkipWithError("data.zip could not be opened");
            return;
        }
        // Index the directory once, as any fair reader would.
        std::unordered_map<std::string, zip_uint64_t> index;
        const zip_int64_t count = zip_get_num_entries(archive, 0);
        // If a name appears twice in the archive, the later entry's index wins.
        for (zip_int64_t i = 0; i < count; ++i) index[zip_get_name(archive, zip_uint64_t(i), 0)] = zip_uint64_t(i);
        for (const std::string& name : names) {
            const auto found = index.find(name);
            zip_stat_t info;
            // Names missing from the archive, or whose stat fails, are skipped, so fewer entries
            // than names may be read.
            if (found == index.end() || zip_stat_index(archive, found->second, 0, &info) != 0) continue;
            zip_file_t* file = zip_fopen_index(archive, found->second, 0);
            if (!file) continue;
            // The buffer takes the uncompressed size from zip_stat_index, and DoNotOptimize keeps
            // the read from being dropped.
            uint8_t* bytes = new uint8_t[info.size];
            benchmark::DoNotOptimize(zip_fread(file, bytes, info.size));
            zip_fclose(file);
            delete[] bytes;  // the cheapest case: nothing kept
        }
        // zip_discard closes the read-only archive without writing anything back.
        zip_discard(archive);
    }
}
BENCHMARK(BM_Extract_Same_Entries_With_Libzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
