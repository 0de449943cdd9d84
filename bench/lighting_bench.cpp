// The lit level's simulation side on the harness's "lit level": 600 lit units
// with blob shadows (300 of them casting point-light shadows), 120
// shadow-casting lights that light sprites, 900 more blob shadows on props,
// over a 64 x 64 level with the camera in the middle. One step runs the visibility pass, sprite lighting,
// the lighting frame output, the blob shadow output and the sprite processor,
// against a brute-force step from the same run in which each light scans every
// sprite and every occluder (the blob shadows and sprites are output by the
// same code in both). Allocations per step are counted (0 expected).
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

    Sim_Harness harness;
    std::unique_ptr<Simulator_Frame_Output> output;
    Simulator_Frame_Output* kept_output = nullptr;
    Visibility_Task* visibility = nullptr;
    Sprite_Lighting_Task* sprite_lighting = nullptr;
    Lighting_Frame_Output_Task* lighting_output = nullptr;
    Ambient_Shadow_Output_Task* blob_shadows = nullptr;
    Sprite_Processor* sprites = nullptr;
};

// The same lights, tints and occluder segments without the grids: every light
// in view scans every lit sprite, then every occluder, sorting the ones in
// range nearest first.
void Lit_Level::Brute_Force_Step() {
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
        for (uint32_t s = 0; s < tints.Count(); ++s) {
            const Component_Position* sprite_at = positions.Find_Component(tints.Handle_At(s));
            if (!sprite_at || !In_View(view, sprite_at->position, 4.0f)) continue;
            const glm::vec3 d = sprite_at->position - c;
            const float d2 = glm::dot(d, d);
            if (d2 > r * r) continue;
            const float a = std::pow(1.0f - d2 / (r * r), 2.0f);
            const float k = d2 > 0.001f ? a * 0.5f * std::max(0.0f, glm::dot(d / std::sqrt(d2), away)) : 0.0f;
            tints.Record_At(s).colour += std::max(0.0f, a - k) * source.colour;
        }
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
        for (uint32_t o = 0; o < shadows.Count() && count < 192; ++o) {
            const Component_Position* q = positions.Find_Component(shadows.Handle_At(o));
            if (!q) continue;
            const glm::vec2 p(q->position);
            const float d2 = glm::dot(p - glm::vec2(c), p - glm::vec2(c));
            if (d2 < 0.001f || d2 > out.radius * out.radius) continue;
            near[count++] = Near{d2, p, shadows.Record_At(o).size};
        }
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

void BM_Lit_Level_Step(benchmark::State& state) {
    Lit_Level level;
    if (!level.Ready()) {
        state.SkipWithError("the harness has no lighting tasks");
        return;
    }
    level.Clear_Output();
    level.Step();  // warm
    uint64_t allocations = 0;
    for (auto _ : state) {
        level.Clear_Output();
        const uint64_t before = Heap_Allocation_Count();
        level.Step();
        allocations += Heap_Allocation_Count() - before;
    }
    state.counters["lights"] = double(level.output->lights.count);
    state.counters["sprites"] = double(level.output->sprites.Size());
    state.counters["blob_shadows"] = double(level.output->ambient_shadows.count);
    state.counters["allocations_per_step"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Lit_Level_Step)->Unit(benchmark::kMicrosecond);

void BM_Lit_Level_Step_Brute_Force(benchmark::State& state) {
    Lit_Level level;
    if (!level.Ready()) {
        state.SkipWithError("the harness has no lighting tasks");
        return;
    }
    for (auto _ : state) {
        level.Clear_Output();
        level.Brute_Force_Step();
    }
    state.counters["lights"] = double(level.output->lights.count);
    state.counters["sprites"] = double(level.output->sprites.Size());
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
    reporter.Print_Ratios({{"lit level step (5 tasks)", "BM_Lit_Level_Step", "BM_Lit_Level_Step_Brute_Force"}});
    benchmark::Shutdown();
    return 0;
}
