// The lit level's simulation side on the harness's "lit level": 600 lit units
// with blob shadows (300 of them casting point-light shadows), 120
// shadow-casting lights that light sprites, 900 more blob shadows on props,
// over a 64 x 64 level with the camera in the middle. One step runs the visibility pass, sprite lighting,
// the lighting frame output, the blob shadow output and the sprite processor,
// against a reference step from the same run that files the lit sprites and
// the occluders in plain uniform grids of its own each step, from which each
// light takes those near it (the blob shadows and sprites are output by the
// same code in both). The old reference, a brute-force step in which each
// light scans every sprite and every occluder, is printed beside. Heap calls
// per step are counted, malloc family included (0 expected).
// Run: build/bench/bench_lighting
#include <benchmark/benchmark.h>

#include "bench/ratio_reporter.h"
#include "engine/scene2d/sprite_database.h"
#include "game/render/grass_field.h"
#include "game/render/level_look.h"
#include "game/render/lighting_tasks.h"
#include "game/render/render_fixture.h"
#include "game/sim/component_manager.h"
#include "game/sim/frame_output.h"
#include "game/sim/level_manager.h"
#include "game/sim/terrain_types.h"
#include "harness/sim_harness.h"
#include "harness/uniform_grid.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr float PI = 3.14159265358979f;

// The harness's lit level (its crowd, lights and blob shadows), its tasks run
// one after the other without the task graph, into an output of the bench's own
// with the camera over the middle of the level.
struct Lit_Level {
    Lit_Level() : harness(*Find_Sim_Scenario("lit level")) {
        Game_Simulation& sim = harness.Simulation();
        output = std::make_unique<Simulator_Frame_Output>();
        Make_Camera_View(output->camera_view, glm::vec3(32.0f, 32.0f, 0.0f), 16.0f / 9.0f, 64, 64);
        visibility = dynamic_cast<Visibility_Task*>(sim.Task(SIM_TASK_VISIBILITY));
        sprite_lighting = dynamic_cast<Sprite_Lighting_Task*>(sim.Task(SIM_TASK_SPRITE_LIGHTING));
        lighting_output = dynamic_cast<Lighting_Frame_Output_Task*>(sim.Task(SIM_TASK_LIGHTING_FRAME_OUTPUT));
        blob_shadows = dynamic_cast<Ambient_Shadow_Output_Task*>(sim.Task(SIM_TASK_AMBIENT_SHADOW_OUTPUT));
        sprites = dynamic_cast<Sprite_Processor*>(sim.Task(SIM_TASK_SPRITE_PROCESSOR));
        kept_output = sim.output;
        sim.output = output.get();
    }
    ~Lit_Level() { harness.Simulation().output = kept_output; }
    bool Ready() const { return visibility && sprite_lighting && lighting_output && blob_shadows && sprites; }

    void Clear_Output() {
        output->lights.Clear();
        output->flares.Clear();
        output->ambient_shadows.Clear();
        output->ground_sprites.Clear();
        output->splat_circles.Clear();
        output->overlay_sprites.Clear();
        output->sprites.Clear();
    }
    // The blob shadows and the sprites, the same in both steps.
    void Output_Shadows_And_Sprites() {
        blob_shadows->Run_Step();
        sprites->Output_Flat_Sprites();
        sprites->Output_Sprite_Instances();
    }
    void Step() {
        visibility->Run_Step();
        sprite_lighting->Run_Step();
        lighting_output->Run_Step();
        Output_Shadows_And_Sprites();
    }
    void Brute_Force_Step();
    void Uniform_Grid_Step();
    template <typename Sprites_Near, typename Occluders_Near>
    void Reference_Step(const Sprites_Near& sprites_near, const Occluders_Near& occluders_near);

    Sim_Harness harness;
    std::unique_ptr<Simulator_Frame_Output> output;
    Simulator_Frame_Output* kept_output = nullptr;
    Visibility_Task* visibility = nullptr;
    Sprite_Lighting_Task* sprite_lighting = nullptr;
    Lighting_Frame_Output_Task* lighting_output = nullptr;
    Ambient_Shadow_Output_Task* blob_shadows = nullptr;
    Sprite_Processor* sprites = nullptr;
    // The uniform grids' cells are one unit.
    std::unique_ptr<Uniform_Id_Grid<64, 4096>> sprite_grid = std::make_unique<Uniform_Id_Grid<64, 4096>>(1.0f);
    std::unique_ptr<Uniform_Id_Grid<64, 4096>> occluder_grid = std::make_unique<Uniform_Id_Grid<64, 4096>>(1.0f);
    bool grids_fit = true;
};

// The same lights, tints and occluder segments as the game's tasks, with the
// sprites and occluders near each light found by the callers:
// `sprites_near(c, r, visit)` hands `visit` the tint storage index of every lit
// sprite that may lie within r of c, `occluders_near(c, r, visit)` the shadow
// storage index of every such occluder. The occluders in range are sorted
// nearest first.
template <typename Sprites_Near, typename Occluders_Near>
void Lit_Level::Reference_Step(const Sprites_Near& sprites_near, const Occluders_Near& occluders_near) {
    Game_Simulation& sim = harness.Simulation();
    const Camera_View& view = output->camera_view;
    const Level_Look_Processor* look = Find_Level_Look(sim);
    const Ambient_Lighting_Config light = look ? look->current_lighting : Ambient_Lighting_Config{};
    const glm::vec3 base = light.ambient_color + std::max(0.0f, -light.directional_dir.z) * light.directional_color;
    auto& tints = sim.components.Get<Component_Sprite_Tint>();
    const auto& positions = sim.components.Get<Component_Position>();
    const auto& lights = sim.components.Get<Component_Light>();
    const auto& shadows = sim.components.Get<Component_Point_Light_Shadow>();
    for (uint32_t i = 0; i < tints.Count(); ++i) {
        const Component_Position* at = positions.Find_Component(tints.Handle_At(i));
        if (at && In_View(view, at->position, 4.0f)) tints.Record_At(i).colour = base;
    }
    output->ambient_light = light;
    const glm::vec3 away(0.70710678f, 0.70710678f, 0.0f);
    for (uint32_t l = 0; l < lights.Count(); ++l) {
        const Component_Light& source = lights.Record_At(l);
        const Component_Position* at = positions.Find_Component(lights.Handle_At(l));
        if (!at || !(source.radius > 0.0f) || !In_View(view, at->position, source.radius)) continue;
        const glm::vec3 c = at->position;
        const float r = source.radius;
        sprites_near(c, r, [&](uint32_t s) {
            const Component_Position* sprite_at = positions.Find_Component(tints.Handle_At(s));
            if (!sprite_at || !In_View(view, sprite_at->position, 4.0f)) return;
            const glm::vec3 d = sprite_at->position - c;
            const float d2 = glm::dot(d, d);
            if (d2 > r * r) return;
            const float a = std::pow(1.0f - d2 / (r * r), 2.0f);
            const float k = d2 > 0.001f ? a * 0.5f * std::max(0.0f, glm::dot(d / std::sqrt(d2), away)) : 0.0f;
            tints.Record_At(s).colour += std::max(0.0f, a - k) * source.colour;
        });
        if (output->lights.count >= FRAME_OUTPUT_LIGHT_CAPACITY) continue;
        const float ground = Level_Manager::Get_Terrain_Height(sim, c.x, c.y);
        const float h = std::min(std::fabs(ground - c.z) / r, 1.0f);
        const float f = std::clamp(std::cos(h * PI / 2.0f), 0.0f, 1.0f);
        Light_Instance& out = output->lights.items[output->lights.count++];
        out.position = c;
        out.radius = r * f;
        out.colour = source.colour * f;
        out.light_sprite_id = int16_t(source.light_sprite_id);
        out.occluder_count = 0;
        struct Near {
            float d2;
            glm::vec2 at;
            float size;
        };
        Near near[192];
        int32_t count = 0;
        occluders_near(c, out.radius, [&](uint32_t o) {
            if (count >= 192) return;
            const Component_Position* q = positions.Find_Component(shadows.Handle_At(o));
            if (!q) return;
            const glm::vec2 p(q->position);
            const float d2 = glm::dot(p - glm::vec2(c), p - glm::vec2(c));
            if (d2 < 0.001f || d2 > out.radius * out.radius) return;
            near[count++] = Near{d2, p, shadows.Record_At(o).size};
        });
        std::stable_sort(near, near + count, [](const Near& a, const Near& b) { return a.d2 < b.d2; });
        for (int32_t k = 0; k < count && out.occluder_count < LIGHT_OCCLUDER_CAPACITY; ++k) {
            const float d = std::sqrt(near[k].d2);
            const float v = (near[k].at.y - c.y) / d * near[k].size, u = -(near[k].at.x - c.x) / d * near[k].size;
            const glm::vec2 la = (glm::vec2(near[k].at.x + v, near[k].at.y + u) - glm::vec2(c)) * 0.5f / out.radius;
            const glm::vec2 lb = (glm::vec2(near[k].at.x - v, near[k].at.y - u) - glm::vec2(c)) * 0.5f / out.radius;
            out.occluders[out.occluder_count++] = Light_Occluder{{la.x, la.y, lb.x, lb.y}};
        }
    }
    Output_Shadows_And_Sprites();
}

// The old reference: every light scans every lit sprite and every occluder.
void Lit_Level::Brute_Force_Step() {
    const auto every = [](uint32_t count) {
        return [count](glm::vec3, float, const auto& visit) {
            for (uint32_t i = 0; i < count; ++i) visit(i);
        };
    };
    Game_Simulation& sim = harness.Simulation();
    Reference_Step(every(sim.components.Get<Component_Sprite_Tint>().Count()),
                   every(sim.components.Get<Component_Point_Light_Shadow>().Count()));
}

// The fair reference: the lit sprites in view and the occluders filed in
// uniform grids of one-unit cells, rebuilt each step; a light visits the cells
// its box covers.
void Lit_Level::Uniform_Grid_Step() {
    Game_Simulation& sim = harness.Simulation();
    const Camera_View& view = output->camera_view;
    const auto& positions = sim.components.Get<Component_Position>();
    const auto& tints = sim.components.Get<Component_Sprite_Tint>();
    const auto& shadows = sim.components.Get<Component_Point_Light_Shadow>();
    const auto file = [&](Uniform_Id_Grid<64, 4096>& grid, Entity_Handle handle, bool in_view, int32_t range[4]) {
        const Component_Position* at = positions.Find_Component(handle);
        if (!at || (in_view && !In_View(view, at->position, 4.0f))) return false;
        grid.Box_Cells(at->position.x, at->position.y, 0.0f, range);
        return true;
    };
    grids_fit = sprite_grid->Build(int32_t(tints.Count()), [&](int32_t i, int32_t range[4]) {
        return file(*sprite_grid, tints.Handle_At(uint32_t(i)), true, range);
    });
    grids_fit &= occluder_grid->Build(int32_t(shadows.Count()), [&](int32_t i, int32_t range[4]) {
        return file(*occluder_grid, shadows.Handle_At(uint32_t(i)), false, range);
    });
    const auto near = [](const Uniform_Id_Grid<64, 4096>& grid) {
        return [&grid](glm::vec3 c, float r, const auto& visit) {
            int32_t range[4];
            grid.Box_Cells(c.x, c.y, r, range);
            grid.Visit_Cells(range, [&](uint16_t i) { visit(uint32_t(i)); });
        };
    };
    Reference_Step(near(*sprite_grid), near(*occluder_grid));
}

// The tints, lights and occluders of the two steps alike; the light colours
// within float rounding (the sums run in another order).
struct Lighting_Result {
    std::vector<glm::vec3> tints;
    std::vector<Light_Instance> lights;
};

Lighting_Result Lighting_Of(Lit_Level& level) {
    Lighting_Result result;
    const auto& tints = level.harness.Simulation().components.Get<Component_Sprite_Tint>();
    for (uint32_t i = 0; i < tints.Count(); ++i) result.tints.push_back(tints.Record_At(i).colour);
    result.lights.assign(level.output->lights.items, level.output->lights.items + level.output->lights.count);
    return result;
}

bool Same_Lighting(const Lighting_Result& a, const Lighting_Result& b) {
    if (a.lights.size() != b.lights.size() || a.tints.size() != b.tints.size()) return false;
    for (size_t i = 0; i < a.tints.size(); ++i)
        if (glm::dot(a.tints[i] - b.tints[i], a.tints[i] - b.tints[i]) > 1e-6f) return false;
    for (size_t l = 0; l < a.lights.size(); ++l) {
        const Light_Instance& x = a.lights[l];
        const Light_Instance& y = b.lights[l];
        if (x.occluder_count != y.occluder_count || x.radius != y.radius) return false;
        for (int32_t o = 0; o < x.occluder_count; ++o)
            for (int32_t k = 0; k < 4; ++k)
                if (std::fabs(x.occluders[o].values[k] - y.occluders[o].values[k]) > 1e-5f) return false;
    }
    return true;
}

// Steps `level` with `step` (after one warm step) and reports its output and
// the heap calls of each step.
template <typename Step>
void Time_Lit_Steps(benchmark::State& state, Lit_Level& level, const Step& step) {
    level.Clear_Output();
    step();  // warm
    uint64_t allocations = 0;
    for (auto _ : state) {
        level.Clear_Output();
        const uint64_t before = Heap_Allocation_Count();
        step();
        allocations += Heap_Allocation_Count() - before;
    }
    state.counters["lights"] = double(level.output->lights.count);
    state.counters["sprites"] = double(level.output->sprites.Size());
    state.counters["blob_shadows"] = double(level.output->ambient_shadows.count);
    state.counters["allocations_per_step"] = double(allocations) / double(state.iterations());
}

void BM_Lit_Level_Step(benchmark::State& state) {
    Lit_Level level;
    if (!level.Ready()) {
        state.SkipWithError("the harness has no lighting tasks");
        return;
    }
    Time_Lit_Steps(state, level, [&] { level.Step(); });
}
BENCHMARK(BM_Lit_Level_Step)->Unit(benchmark::kMicrosecond);

void BM_Lit_Level_Step_Uniform_Grid(benchmark::State& state) {
    Lit_Level level;
    if (!level.Ready()) {
        state.SkipWithError("the harness has no lighting tasks");
        return;
    }
    // Checked once: the grids light what the brute force lights.
    level.Clear_Output();
    level.Brute_Force_Step();
    const Lighting_Result brute = Lighting_Of(level);
    level.Clear_Output();
    level.Uniform_Grid_Step();
    if (!level.grids_fit || !Same_Lighting(brute, Lighting_Of(level)))
        state.SkipWithError("the grids light differently from the brute force");
    Time_Lit_Steps(state, level, [&] { level.Uniform_Grid_Step(); });
}
BENCHMARK(BM_Lit_Level_Step_Uniform_Grid)->Unit(benchmark::kMicrosecond);

void BM_Lit_Level_Step_Brute_Force(benchmark::State& state) {
    Lit_Level level;
    if (!level.Ready()) {
        state.SkipWithError("the harness has no lighting tasks");
        return;
    }
    Time_Lit_Steps(state, level, [&] { level.Brute_Force_Step(); });
}
BENCHMARK(BM_Lit_Level_Step_Brute_Force)->Unit(benchmark::kMicrosecond);

// A full rebuild of the grass of a 64 x 64 level that is dry and grassy
// everywhere, seen by the game's camera from its middle: blades about 0.125 x
// 0.17 units, a row spacing of 0.5 units.
void BM_Grass_Full_Rebuild(benchmark::State& state) {
    std::vector<Terrain_Cell> cells(64 * 64, Terrain_Cell{});
    for (Terrain_Cell& cell : cells) cell.dry_corners = 15;
    Camera_View view{};
    Make_Camera_View(view, glm::vec3(32.0f, 32.0f, 0.0f), 16.0f / 9.0f, 64, 64);
    Grass_Inputs inputs;
    inputs.width = inputs.height = inputs.cell_width = inputs.cell_height = 64;
    inputs.cells = cells.data();
    inputs.view = &view;
    inputs.force_full = true;
    auto field = std::make_unique<Grass_Field>(0.125f, 0.17f, 0.5f);
    Sprite_UV_Corners_Packed uv{};
    for (int32_t kind = 0; kind < GRASS_KIND_COUNT; ++kind)
        for (int32_t i = 0; i < 4; ++i) field->Add_Record(int16_t(100 + kind * 4 + i), uv, i % 2 == 1, kind);
    field->Generate(inputs);
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        field->Generate(inputs);
        allocations += Heap_Allocation_Count() - before;
    }
    state.counters["points"] = double(field->Point_Count());
    state.counters["allocations_per_rebuild"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Grass_Full_Rebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    Ratio_Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.Print_Ratios({{"lit level step (5 tasks) / plain uniform grids", "BM_Lit_Level_Step",
                            "BM_Lit_Level_Step_Uniform_Grid", 1, 1.25, "BM_Lit_Level_Step_Brute_Force"}});
    benchmark::Shutdown();
    return 0;
}
