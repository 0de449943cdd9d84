// The skeleton animators' hot path: one step of 64 animated skeleton units
// (the capacity of the skeleton instance storage) -- the hero, captains,
// bosses and storytellers, half of them moving, some in the middle of an
// action, with mixes -- through the Spine animator's per-unit step and the
// Spine output's vertex build. Reference, same run: the same steps with the
// vertices built the plain way, one world-transform pass over the bones in
// parent order into an array of its own, then each vertex skinned by its
// bone's transform. The old reference, each vertex's bone transform recomputed
// up its parent chain, is printed beside. Each benchmark reports the heap calls
// it made per step (malloc family included).
//
// Run from the build folder (it reads the generated spine\*.skel files).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "bench/harness/bench_process.h"
#include "bench/harness/heap_count.h"
#include "bench/ratio_reporter.h"
#include "datagen/skel/frame_atlas.h"
#include "engine/core/random.h"
#include "engine/skeletal/skeleton.h"
#include "game/assets/asset_manifest.h"
#include "game/sim/animators.h"
#include "game/sim/spine_output.h"
#include "game/sim/spine_skeleton_instance.h"
#include "game/sim/spine_skeleton_set.h"

namespace {

enum { UNIT_COUNT = 64, WARM_UP_STEPS = 240 };
constexpr float DT = 1.0f / 60.0f;

// A bone's world transform, as the reference builds keep it.
struct Transform {
    float a, b, c, d, x, y;
};

struct Unit {
    std::shared_ptr<Spine_Skeleton_Instance> instance;
    Component_Animation_State_Machine machine;
    Component_Spine_Animation animation;
    bool free_running = false;
    int action_period = 0;  // steps between triggered actions; 0: none
};

// The scene: skeleton rows by unit, the machine of each row.
struct Scene {
    // Every skeleton's pictures, placed anywhere: the timing does not depend on where.
    Frame_Atlas atlases[2] = {Frame_Atlas(Spine_Atlas_Prefix(0)), Frame_Atlas(Spine_Atlas_Prefix(1))};
    Spine_Skeleton_Record records[SPINE_SKELETON_COUNT];
    std::vector<Unit> units;
    Random_Generator generator{1234};
    std::unique_ptr<Spine_Output_Record[]> output{new Spine_Output_Record[UNIT_COUNT]};
    int64_t step_index = 0;
    std::vector<Transform> world;  // the bone pass's transforms, as many as the largest skeleton has bones

    Scene() {
        for (int32_t row = 0; row < SPINE_SKELETON_COUNT; ++row) {
            std::string path = Get_Asset_Path(SPINE_SKELETON_TABLE[row].asset_id);
            for (char& c : path)
                if (c == '\\') c = '/';
            std::ifstream in(path, std::ios::binary);
            std::stringstream bytes;
            bytes << in.rdbuf();
            const std::string data = bytes.str();
            Read_Spine_Skeleton_Record(row, reinterpret_cast<const uint8_t*>(data.data()), int32_t(data.size()),
                                       atlases[SPINE_SKELETON_TABLE[row].atlas].atlas, records[row]);
            if (!records[row].data) {
                Bench_Printf("anim_bench: cannot read %s; run from the build folder\n", path.c_str());
                std::exit(1);
            }
        }
        // 1 hero, 24 captains, 12 elite units, 9 bosses, 12 storytellers, 6 portals and pickups.
        const int32_t rows[] = {0,  10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10, 11, 12, 13, 14, 10, 11,
                                12, 13, 14, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 1,  15, 16, 17, 18,
                                19, 1,  2,  3,  4,  5,  6,  7,  8,  4,  5,  20, 21, 22, 23, 24, 25, 20,
                                21, 22, 23, 24, 25, 9,  26, 27, 28, 29};
        static_assert(sizeof(rows) / sizeof(rows[0]) == UNIT_COUNT, "64 units");
        for (int i = 0; i < UNIT_COUNT; ++i) {
            Unit unit;
            unit.instance = Create_Spine_Skeleton_Instance(records[rows[i]]);
            int machine = -1;
            for (int m = 0; m < ANIMATION_SM_COUNT && machine < 0; ++m)
                if (Get_Animation_SM_Entry(Animation_SM(m)).skeleton_index == rows[i]) machine = m;
            if (machine < 0) {
                unit.free_running = true;
                unit.instance->Set_Animation(0, true);
            } else {
                unit.machine = Make_Animation_State_Machine(Animation_SM(machine));
                if (i % 2 == 0) unit.machine.flags |= Anim_Flag_Moving;
                unit.machine.facing = int8_t(i % 3 == 0);
                unit.action_period = i % 4 == 1 ? 37 + i : 0;
            }
            if (i % 2 == 1) unit.instance->Set_Default_Mix(0.15f);
            world.resize(std::max(world.size(), unit.instance->Get_Skeleton().bones.size()));
            units.push_back(std::move(unit));
        }
    }

    // The Spine animator's part of a step.
    void Animate() {
        ++step_index;
        for (Unit& unit : units) {
            if (unit.free_running) {
                unit.instance->Update(DT, nullptr);
                continue;
            }
            if (unit.action_period && step_index % unit.action_period == 0) {
                unit.machine.action = int8_t(step_index / unit.action_period % 3);
                unit.machine.next_variant = -1;
                unit.machine.flags |= Anim_Flag_Trigger_Action | Anim_Flag_Restart;
            }
            Animate_Spine_Unit(unit.machine, unit.animation, unit.instance.get(), generator, DT);
        }
    }
};

// ---- The reference vertex builds ---------------------------------------------------

// The bone's world transform, composed from the root down its chain anew.
Transform Naive_World(const Skeleton& skeleton, const Bone& bone) {
    const float radians = bone.rotation * 3.14159265358979323846f / 180.0f;
    const float cosine = std::cos(radians), sine = std::sin(radians);
    const float la = cosine * bone.scale_x, lb = -sine * bone.scale_y;
    const float lc = sine * bone.scale_x, ld = cosine * bone.scale_y;
    if (!bone.parent) {
        const float flip = skeleton.flip_x ? -1.0f : 1.0f;
        return {la * flip, lb * flip, lc, ld, bone.x * flip, bone.y};
    }
    const Transform p = Naive_World(skeleton, *bone.parent);
    return {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc,
            p.c * lb + p.d * ld, p.a * bone.x + p.b * bone.y + p.x, p.c * bone.x + p.d * bone.y + p.y};
}

// The vertices of every attachment, each placed by `world(bone)`, the bone's
// world transform, asked for every vertex.
template <typename World>
void Build_Vertices(const Skeleton& skeleton, Spine_Output_Record& record, const World& world) {
    Clear_Spine_Output_Record(record);
    for (const Slot* slot : skeleton.draw_order) {
        const Attachment* attachment = slot->attachment;
        if (!attachment) continue;
        const float alpha = slot->color.a * skeleton.color.a;
        const float r = slot->color.r * skeleton.color.r * alpha, g = slot->color.g * skeleton.color.g * alpha,
                    b = slot->color.b * skeleton.color.b * alpha;
        const float a = slot->data->blend == Slot_Blend::additive ? 0.0f : alpha;
        const int32_t base = record.vertex_count;
        auto put = [&](float px, float py, float u, float v) {
            const Transform t = world(*slot->bone);
            record.vertices[record.vertex_count++] = {t.a * px + t.b * py + t.x, t.c * px + t.d * py + t.y, u, v, r, g, b, a};
        };
        if (attachment->kind == Attachment_Kind::region) {
            if (base + 4 > SPINE_OUTPUT_VERTEX_CAPACITY || record.index_count + 6 > SPINE_OUTPUT_INDEX_CAPACITY) continue;
            const auto& region = static_cast<const Region_Attachment&>(*attachment);
            for (int i = 0; i < 4; ++i) put(region.offsets[i * 2], region.offsets[i * 2 + 1], region.uvs[i * 2], region.uvs[i * 2 + 1]);
            for (int32_t offset : {0, 1, 2, 0, 2, 3}) record.indices[record.index_count++] = uint16_t(base + offset);
        } else {
            const auto& mesh = static_cast<const Mesh_Attachment&>(*attachment);
            const int32_t count = mesh.World_Vertices_Length() / 2;
            const int32_t indices = mesh.Triangle_Count() * 3;
            if (count > SPINE_MESH_VERTEX_CAPACITY || base + count > SPINE_OUTPUT_VERTEX_CAPACITY ||
                record.index_count + indices > SPINE_OUTPUT_INDEX_CAPACITY)
                continue;
            for (int32_t i = 0; i < count; ++i)
                put(mesh.vertices[i * 2], mesh.vertices[i * 2 + 1], mesh.uvs[i * 2], mesh.uvs[i * 2 + 1]);
            for (int32_t i = 0; i < indices; ++i) record.indices[record.index_count++] = uint16_t(base + mesh.triangles[i]);
        }
    }
}

void Naive_Build(const Skeleton& skeleton, Spine_Output_Record& record) {
    Build_Vertices(skeleton, record, [&](const Bone& bone) { return Naive_World(skeleton, bone); });
}

// One pass over the bones (a parent always comes before its children), then
// the vertices. `world` holds at least as many transforms as the skeleton has bones.
void Pass_Build(const Skeleton& skeleton, Transform* world, Spine_Output_Record& record) {
    const Bone* first = skeleton.bones.data();
    for (const Bone& bone : skeleton.bones) {
        const float radians = bone.rotation * 3.14159265358979323846f / 180.0f;
        const float cosine = std::cos(radians), sine = std::sin(radians);
        const float la = cosine * bone.scale_x, lb = -sine * bone.scale_y;
        const float lc = sine * bone.scale_x, ld = cosine * bone.scale_y;
        Transform& t = world[&bone - first];
        if (!bone.parent) {
            const float flip = skeleton.flip_x ? -1.0f : 1.0f;
            t = {la * flip, lb * flip, lc, ld, bone.x * flip, bone.y};
            continue;
        }
        const Transform& p = world[bone.parent - first];
        t = {p.a * la + p.b * lc, p.a * lb + p.b * ld, p.c * la + p.d * lc,
             p.c * lb + p.d * ld, p.a * bone.x + p.b * bone.y + p.x, p.c * bone.x + p.d * bone.y + p.y};
    }
    Build_Vertices(skeleton, record, [&](const Bone& bone) -> const Transform& { return world[&bone - first]; });
}

bool Same_Record(const Spine_Output_Record& a, const Spine_Output_Record& b) {
    if (a.vertex_count != b.vertex_count || a.index_count != b.index_count) return false;
    for (int32_t v = 0; v < a.vertex_count; ++v)
        if (std::fabs(a.vertices[v].x - b.vertices[v].x) > 1e-2f || std::fabs(a.vertices[v].y - b.vertices[v].y) > 1e-2f)
            return false;
    return true;
}

// Every build gives the same vertices; checked once before timing.
bool Same_Vertices(Scene& scene) {
    Spine_Output_Record naive, pass;
    for (size_t i = 0; i < scene.units.size(); ++i) {
        Spine_Output_Record& ours = scene.output[i];
        Clear_Spine_Output_Record(ours);
        Build_Spine_Vertices(*scene.units[i].instance, ours);
        const Skeleton& skeleton = scene.units[i].instance->Get_Skeleton();
        Naive_Build(skeleton, naive);
        Pass_Build(skeleton, scene.world.data(), pass);
        if (!Same_Record(ours, naive) || !Same_Record(ours, pass)) return false;
    }
    return true;
}

void Report_Allocations(benchmark::State& state, uint64_t before) {
    state.counters["allocations_per_step"] =
        benchmark::Counter(double(Heap_Allocation_Count() - before) / double(state.iterations()));
}

void BM_Spine_Step(benchmark::State& state) {
    Scene scene;
    for (int i = 0; i < WARM_UP_STEPS; ++i) scene.Animate();
    if (!Same_Vertices(scene)) state.SkipWithError("a reference build differs");
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) {
        scene.Animate();
        for (size_t i = 0; i < scene.units.size(); ++i) {
            Spine_Output_Record& record = scene.output[i];
            Clear_Spine_Output_Record(record);
            Build_Spine_Vertices(*scene.units[i].instance, record);
        }
        benchmark::DoNotOptimize(scene.output[0].vertex_count);
    }
    Report_Allocations(state, before);
}
BENCHMARK(BM_Spine_Step);

// The same steps with each unit's vertices built by `build(scene, unit)`.
template <typename Build>
void Time_Reference_Steps(benchmark::State& state, const Build& build) {
    Scene scene;
    for (int i = 0; i < WARM_UP_STEPS; ++i) scene.Animate();
    const uint64_t before = Heap_Allocation_Count();
    for (auto _ : state) {
        scene.Animate();
        for (size_t i = 0; i < scene.units.size(); ++i) build(scene, i);
        benchmark::DoNotOptimize(scene.output[0].vertex_count);
    }
    Report_Allocations(state, before);
}

void BM_Spine_Step_Naive(benchmark::State& state) {
    Time_Reference_Steps(state, [](Scene& scene, size_t i) {
        Naive_Build(scene.units[i].instance->Get_Skeleton(), scene.output[i]);
    });
}
BENCHMARK(BM_Spine_Step_Naive);

void BM_Spine_Step_Bone_Pass(benchmark::State& state) {
    Time_Reference_Steps(state, [](Scene& scene, size_t i) {
        Pass_Build(scene.units[i].instance->Get_Skeleton(), scene.world.data(), scene.output[i]);
    });
}
BENCHMARK(BM_Spine_Step_Bone_Pass);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios({{"64 skeleton units: animator step and vertex build / one bone pass", "BM_Spine_Step",
                            "BM_Spine_Step_Bone_Pass", UNIT_COUNT, 0.0, "BM_Spine_Step_Naive"}});
    benchmark::Shutdown();
    return 0;
}
