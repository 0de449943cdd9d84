// The visual effects' hot paths. The particle step at capacity (2048 lit
// particles, 300 emitters, 100 lights) lights each particle from the lights the
// visibility pass filed in its cell, against a reference in the same run that
// files the same lights in a plain uniform grid of its own each step and
// lights each particle from its cell (the old reference, scanning every light
// for every particle, is printed beside); the trail and lightning generators
// build one frame of 512 trails, 128 tiny trails of 16 points and 128 bolts,
// each pass one strip. Heap calls per step and per frame are counted, malloc
// family included (0 expected).
// Run: build/bench/bench_effects
#include <benchmark/benchmark.h>

#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/sprite_database.h"
#include "game/assets/sprite_tables.h"
#include "game/gameplay/particle_manager.h"
#include "game/render/effect_geometry.h"
#include "game/render/lighting_tasks.h"
#include "game/render/render_fixture.h"
#include "game/schema/config_types_effects.h"
#include "game/schema/tweak_db.h"
#include "game/sim/frame_output.h"
#include "game/render/white_atlases.h"
#include "bench/ratio_reporter.h"
#include "harness/sim_harness.h"
#include "harness/uniform_grid.h"

#include <glm/geometric.hpp>

#include <memory>
#include <vector>

namespace {

// With radii of 2 to 4, a light's box spans at most 5 x 5 of the reference grid's 2-unit cells, so
// all 100 lights file at most 2500 entries.
constexpr int32_t LIGHTS = 100;
constexpr int32_t EMITTERS = 300;

// The harness's level with 100 lights and 300 idle emitters, and a manager full of
// lit smoke spread over the 32 x 32 cells the camera sees.
struct Particle_World {
    // The scenario is looked up and dereferenced with no check, so "empty level" must be
    // registered.
    Particle_World() : harness(*Find_Sim_Scenario("empty level")) {
        Game_Simulation& sim = harness.Simulation();
        // The world keeps a frame output of its own, apart from the simulation's; File_Lights
        // swaps it in for the visibility pass.
        output = std::make_unique<Simulator_Frame_Output>();
        Make_Camera_View(output->camera_view, glm::vec3(32.0f, 32.0f, 0.0f), 16.0f / 9.0f, 64, 64);
        // The manager and the visibility pass are given the same camera view the output holds, so
        // they look at the same cells.
        manager = std::make_unique<Simple_Particle_Manager>(sim);
        manager->camera = output->camera_view;
        visibility = std::make_unique<Visibility_Task>(&sim);
        // One seeded stream feeds the lights, then the emitters, then the particles; changing the
        // order of the loops changes the world every benchmark sees.
        Random_Generator random(5);
        for (int32_t i = 0; i < LIGHTS; ++i) {
            const Entity_Handle light = sim.entities->Create();
            sim.components.Get<Component_Position>().Add_Component(light)->position =
                glm::vec3(random.Range(16.0f, 48.0f), random.Range(16.0f, 48.0f), 0.5f);
            Component_Light& record = *sim.components.Get<Component_Light>().Add_Component(light);
            record.light_sprite_id = 780;
            // Both references skip lights with this flag off, so all 100 lights take part in every
            // lighting path.
            record.illuminate_sprites = 1;
            // Each colour channel comes from Next_Float, so any light can tint as well as
            // brighten.
            record.radius = random.Range(2.0f, 4.0f);
            record.colour = glm::vec3(random.Next_Float(), random.Next_Float(), random.Next_Float());
        }
        for (int32_t i = 0; i < EMITTERS; ++i) {
            const Entity_Handle emitter = sim.entities->Create();
            sim.components.Get<Component_Position>().Add_Component(emitter)->position =
                glm::vec3(random.Range(16.0f, 48.0f), random.Range(16.0f, 48.0f), 0.0f);
            sim.components.Get<Component_Particle_Emitter>().Add_Component(emitter)->config =
                int32_t(Particle_Emission_Config_Id::torch_idle_basic_fire);
        }
        // Every particle shares this one config, so each lighting path looks up the same lifetime,
        // colour and envelopes for all 2048.
        const uint8_t smoke = uint8_t(Particle_Emission_Config_Id::generic_explosion_small_smoke);
        // The particles are built once into `full`; Refill copies them in before each timed step.
        for (int32_t i = 0; i < PARTICLE_CAPACITY; ++i) {
            Simple_Particle& p = full[i];
            // Reset first, so every field not set below, age among them, keeps Simple_Particle's
            // default.
            p = Simple_Particle{};
            // Heights of 0.5 to 2 against lights at 0.5 mean the 3D distance in the falloff
            // differs from the distance on the ground.
            p.position = glm::vec3(random.Range(16.0f, 48.0f), random.Range(16.0f, 48.0f), random.Range(0.5f, 2.0f));
            p.velocity = glm::vec3(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), 0.5f);
            p.emission_config = smoke;
            p.sprite = 12;
        }
    }
    // Back to 2048 live particles (what died in the last step comes back).
    void Refill() {
        // Each step would otherwise start from the survivors of the one before; the copy restores
        // the same 2048, and the manager's array must hold PARTICLE_CAPACITY of them.
        std::copy(full, full + PARTICLE_CAPACITY, manager->particles);
        manager->particle_count = PARTICLE_CAPACITY;
    }
    const Tweak_DB& Configuration() { return *harness.Simulation().configuration; }
    // The visibility pass files the lights in view, as it does before the particles' output.
    void File_Lights() {
        Game_Simulation& sim = harness.Simulation();
        // The pass is pointed at the world's output through sim.output for the one call, and the
        // old pointer is put back so the harness's own steps keep theirs.
        Simulator_Frame_Output* const kept = sim.output;
        sim.output = output.get();
        visibility->Run_Step();
        sim.output = kept;
    }
    // Reads what File_Lights filed, so it must follow File_Lights in the same step or the
    // particles are lit from an earlier filing.
    void Output_Lit() { manager->Output_Sprites(Configuration(), *output, &visibility->lights); }

    // Declared first, so it is destroyed last: the visibility pass and the manager, both built on
    // its simulation, go before it.
    Sim_Harness harness;
    std::unique_ptr<Simulator_Frame_Output> output;
    std::unique_ptr<Simple_Particle_Manager> manager;
    std::unique_ptr<Visibility_Task> visibility;
    Simple_Particle full[PARTICLE_CAPACITY];
};

// The references' output: the same colours as the game's, each particle lit
// by the lights `for_each_light(position, add)` hands to `add`.
template <typename Lights>
void Output_Lit_Particles(const Simple_Particle_Manager& manager, const Tweak_DB& configuration,
                          Simulator_Frame_Output& output, const Lights& for_each_light) {
    // Stops early if the output's sprite list fills; see the Append check below.
    for (int32_t i = 0; i < manager.particle_count; ++i) {
        const Simple_Particle& particle = manager.particles[i];
        const Particle_Emission_Config& c =
            *configuration.Get_Particle_Emission_Config(Particle_Emission_Config_Id(particle.emission_config));
        // Clamped so a particle past its lifetime reads its envelopes at 1, not beyond.
        const float t = std::clamp(particle.age / c.particle_lifetime, 0.0f, 1.0f);
        const float a = c.particle_color.a * c.particle_alpha_envelope.Evaluate(t);
        // Ambient 0.3 before any light is added, so an unlit particle still shows.
        glm::vec3 light(0.3f);
        // The callback decides which lights to hand over; a light handed over from outside its
        // radius adds nothing, so a path that hands extra lights still gives the same colour.
        for_each_light(particle.position, [&](glm::vec3 at, float radius, glm::vec3 colour) {
            const glm::vec3 d = particle.position - at;
            // Falloff on the squared 3D distance: a light of radius 2 one unit away gives f = 1 -
            // 1/4 = 0.75 and adds 0.5625 of its colour; at or past the radius f clamps to 0.
            const float f = std::max(0.0f, 1.0f - glm::dot(d, d) / (radius * radius));
            light += colour * (f * f);
        });
        Sprite_Instance* sprite = output.sprites.Append();
        // Append returns null once the list is full; the remaining particles are then not written.
        if (!sprite) return;
        *sprite = Sprite_Instance{};
        sprite->position = particle.position;
        // The colour is multiplied by alpha: a white particle with a = 0.5 under light 1.2 writes
        // (0.6, 0.6, 0.6, 0.5).
        sprite->colour = glm::vec4(glm::vec3(c.particle_color) * light * a, a);
        sprite->scale = glm::vec2(c.particle_scale_envelope.Evaluate(t));
        sprite->sprite_id = int16_t(particle.sprite);
    }
}

// The old reference: every light scanned for every lit particle.
void Output_Scanning_Every_Light(Game_Simulation& sim, const Simple_Particle_Manager& manager,
                                 const Tweak_DB& configuration, Simulator_Frame_Output& output) {
    Component_Pool_Of<Component_Light>& lights = sim.components.Get<Component_Light>();
    Component_Pool_Of<Component_Position>& positions = sim.components.Get<Component_Position>();
    // The particle's position is ignored: every light goes to every particle, with a position
    // lookup each, 2048 x 100 lookups a step.
    Output_Lit_Particles(manager, configuration, output, [&](glm::vec3, const auto& add) {
        for (uint32_t k = 0; k < lights.Count(); ++k) {
            const Component_Light& l = lights.Record_At(k);
            const Component_Position* at = positions.Find_Component(lights.Handle_At(k));
            // The same skip rule as Uniform_Light_Grid::Build, so both references hand over the
            // same lights.
            if (!at || !l.illuminate_sprites) continue;
            add(at->position, l.radius, l.colour);
        }
    });
}

// The fair reference: the lights that light sprites, copied out and filed in a
// uniform grid of 2-unit cells each step (each light in every cell its box
// touches); a particle reads the lights of its cell.
struct Uniform_Light_Grid {
    // Lights past LIGHT_CAPACITY are dropped by Build's loop; the grid's ids are uint16_t, which
    // 1024 fits.
    enum { LIGHT_CAPACITY = 1024, SIDE = 32 };
    // Parallel arrays: index i in the grid stands for at[i], colour[i] and radius[i] together.
    glm::vec3 at[LIGHT_CAPACITY];
    glm::vec3 colour[LIGHT_CAPACITY];
    float radius[LIGHT_CAPACITY];
    int32_t count = 0;
    Uniform_Id_Grid<SIDE, 8192> grid{2.0f};
    // The result of the last Build; the benchmarks read it after the run and report an error when
    // false.
    bool fits = true;

    void Build(Game_Simulation& sim) {
        Component_Pool_Of<Component_Light>& lights = sim.components.Get<Component_Light>();
        Component_Pool_Of<Component_Position>& positions = sim.components.Get<Component_Position>();
        // Reset each call, so each Build files only this step's lights from scratch.
        count = 0;
        for (uint32_t k = 0; k < lights.Count() && count < LIGHT_CAPACITY; ++k) {
            const Component_Light& l = lights.Record_At(k);
            const Component_Position* position = positions.Find_Component(lights.Handle_At(k));
            if (!position || !l.illuminate_sprites) continue;
            at[count] = position->position;
            colour[count] = l.colour;
            radius[count++] = l.radius;
        }
        // The filing uses x and y only; since the 3D distance is never less than the ground
        // distance, a particle outside a light's box is also outside its radius, so no light that
        // adds anything is missed.
        fits = grid.Build(count, [&](int32_t i, int32_t range[4]) {
            grid.Box_Cells(at[i].x, at[i].y, radius[i], range);
            return true;
        });
    }
    void Output(const Simple_Particle_Manager& manager, const Tweak_DB& configuration, Simulator_Frame_Output& output) const {
        Output_Lit_Particles(manager, configuration, output, [&](glm::vec3 p, const auto& add) {
            // A range whose corners are both the particle's own cell, so only that cell's lights
            // are visited.
            const int32_t cell[4] = {grid.Cell(p.x), grid.Cell(p.y), grid.Cell(p.x), grid.Cell(p.y)};
            grid.Visit_Cells(cell, [&](uint16_t i) { add(at[i], radius[i], colour[i]); });
        });
    }
};

// Whether the two outputs hold the same sprites in the same colours.
bool Same_Sprites(const Simulator_Frame_Output& a, const Simulator_Frame_Output& b) {
    // Sprites are compared by index; both outputs walk the particles in the same order, so index i
    // is the same particle in each.
    if (a.sprites.Size() != b.sprites.Size()) return false;
    for (uint32_t i = 0; i < a.sprites.Size(); ++i) {
        const glm::vec4 d = a.sprites.items[i].colour - b.sprites.items[i].colour;
        // Only colours are compared: positions, scales and sprite ids come straight from the
        // particle and cannot differ.
        if (std::fabs(d.r) + std::fabs(d.g) + std::fabs(d.b) + std::fabs(d.a) > 1e-3f) return false;
    }
    return true;
}

// One particle step at capacity: the emitters, spawns and particles updated,
// then `light_and_output()` lights them and writes the sprites.
template <typename Light_And_Output>
void Time_Particle_Step(benchmark::State& state, Particle_World& world, const Light_And_Output& light_and_output) {
    const Tweak_DB& db = world.Configuration();
    uint64_t allocations = 0;
    for (auto _ : state) {
        // Refilling and clearing are paused, so the time covers the update, the filing and the
        // lighting only.
        state.PauseTiming();
        world.Refill();
        world.output->sprites.Clear();
        state.ResumeTiming();
        // Counting starts after the pause, so only the timed calls are counted.
        const uint64_t before = Heap_Allocation_Count();
        world.manager->Update_Emitters(nullptr);
        world.manager->Spawn_Requested_Particles(db);
        world.manager->Update_Particles(db, 1.0f / 60.0f);
        light_and_output();
        allocations += Heap_Allocation_Count() - before;
    }
    // Read from the last iteration's output.
    state.counters["sprites"] = double(world.output->sprites.Size());
    state.counters["allocations_per_step"] = double(allocations) / double(state.iterations());
}

void BM_Particle_Step_Light_Grid(benchmark::State& state) {
    Particle_World world;
    // The visibility filing is inside the timed part, as the reference's grid build is, so both
    // sides pay for filing their lights.
    Time_Particle_Step(state, world, [&] {
        world.File_Lights();
        world.Output_Lit();
    });
}
BENCHMARK(BM_Particle_Step_Light_Grid)->Unit(benchmark::kMicrosecond);

void BM_Particle_Step_Uniform_Grid(benchmark::State& state) {
    Particle_World world;
    // Made before the timed loop, so its own allocation falls outside the counted calls.
    auto grid = std::make_unique<Uniform_Light_Grid>();
    Time_Particle_Step(state, world, [&] {
        grid->Build(world.harness.Simulation());
        grid->Output(*world.manager, world.Configuration(), *world.output);
    });
    // Checked once after the run, on the last Build's result.
    if (!grid->fits) state.SkipWithError("the reference's grid overflowed");
}
BENCHMARK(BM_Particle_Step_Uniform_Grid)->Unit(benchmark::kMicrosecond);

// Runs the same steps in the same order, without the allocation count.
void BM_Particle_Step_Scanning_Every_Light(benchmark::State& state) {
    Particle_World world;
    Game_Simulation& sim = world.harness.Simulation();
    const Tweak_DB& db = world.Configuration();
    for (auto _ : state) {
        state.PauseTiming();
        world.Refill();
        world.output->sprites.Clear();
        state.ResumeTiming();
        world.manager->Update_Emitters(nullptr);
        world.manager->Spawn_Requested_Particles(db);
        world.manager->Update_Particles(db, 1.0f / 60.0f);
        Output_Scanning_Every_Light(sim, *world.manager, db, *world.output);
    }
    state.counters["sprites"] = double(world.output->sprites.Size());
}
BENCHMARK(BM_Particle_Step_Scanning_Every_Light)->Unit(benchmark::kMicrosecond);

// The lighting alone: grid build and output, against the scan.
void BM_Particle_Lighting_Light_Grid(benchmark::State& state) {
    Particle_World world;
    // Refilled once and never updated, so every iteration lights the same 2048 particles.
    world.Refill();
    for (auto _ : state) {
        world.output->sprites.Clear();
        world.File_Lights();
        world.Output_Lit();
    }
}
BENCHMARK(BM_Particle_Lighting_Light_Grid)->Unit(benchmark::kMicrosecond);

void BM_Particle_Lighting_Uniform_Grid(benchmark::State& state) {
    Particle_World world;
    world.Refill();
    auto grid = std::make_unique<Uniform_Light_Grid>();
    // Checked once: the grid lights every particle as the scan does.
    auto scanned = std::make_unique<Simulator_Frame_Output>();
    Output_Scanning_Every_Light(world.harness.Simulation(), *world.manager, world.Configuration(), *scanned);
    grid->Build(world.harness.Simulation());
    grid->Output(*world.manager, world.Configuration(), *world.output);
    // Called before the loop, the error stops the benchmark from running its timed loop.
    if (!grid->fits || !Same_Sprites(*scanned, *world.output)) state.SkipWithError("the grid lights differently from the scan");
    for (auto _ : state) {
        world.output->sprites.Clear();
        grid->Build(world.harness.Simulation());
        grid->Output(*world.manager, world.Configuration(), *world.output);
    }
}
BENCHMARK(BM_Particle_Lighting_Uniform_Grid)->Unit(benchmark::kMicrosecond);

void BM_Particle_Lighting_Scanning_Every_Light(benchmark::State& state) {
    Particle_World world;
    world.Refill();
    for (auto _ : state) {
        world.output->sprites.Clear();
        Output_Scanning_Every_Light(world.harness.Simulation(), *world.manager, world.Configuration(), *world.output);
    }
}
BENCHMARK(BM_Particle_Lighting_Scanning_Every_Light)->Unit(benchmark::kMicrosecond);

// A frame of strips: 512 trail records of 32 points, 128 tiny trails of 16
// points and 128 bolts, built as the trail and lightning generators build them.
struct Strip_Frame {
    Strip_Frame() : harness(*Find_Sim_Scenario("empty level")) {
        output = std::make_unique<Simulator_Frame_Output>();
        Make_Camera_View(output->camera_view, glm::vec3(32.0f, 32.0f, 0.0f), 16.0f / 9.0f, 64, 64);
        frame.width = frame.height = 32.0f;
        frame.u_max = frame.v_max = 0.25f;
        Random_Generator random(9);
        // One trail per slot, up to the output's capacity, so each Append_Trail here has room in
        // the empty output.
        for (int32_t i = 0; i < FRAME_OUTPUT_TRAIL_CAPACITY; ++i) {
            Trail_Instance& trail = *output->Append_Trail();
            trail.sprite_id = int16_t(Sprite_Assets::id_trail_glowy_ribbon);
            trail.point_count = 32;
            for (int32_t k = 0; k < 32; ++k)
                trail.points[k] = Trail_Point{glm::vec3(random.Range(0.0f, 64.0f), random.Range(0.0f, 64.0f), 0.5f),
                                              glm::vec2(0.5f, float(k % 2)), glm::vec4(1.0f, 0.8f, 0.5f, 0.0f)};
        }
        // Sixteen rounds over every history: entity e gets x = (e % 16) * 4 + k * 0.2 and y = (e /
        // 16) * 8, so entity 17 in round 3 sits at (4.6, 8); each entity's points arrive in order.
        for (int32_t k = 0; k < 16; ++k)
            for (uint32_t e = 0; e < TINY_TRAIL_HISTORY_CAPACITY; ++e)
                output->tiny_trail_points.Push(Tiny_Trail_Point{int32_t(Tiny_Trail_Config_Id::missile_basic),
                                                                Make_Entity_Handle(e, 1),
                                                                glm::vec3(float(e % 16) * 4.0f + float(k) * 0.2f,
                                                                          float(e / 16) * 8.0f, 1.0f)});
        // Gathered once here, so the timed loop times only Build on these histories.
        histories.Gather(*output);
        for (int32_t i = 0; i < FRAME_OUTPUT_LIGHTNING_CAPACITY; ++i) {
            const glm::vec3 a(random.Range(8.0f, 56.0f), random.Range(8.0f, 56.0f), 0.5f);
            // Each bolt ends within 4 of its start on the ground and 1 higher, with its middle
            // point halfway.
            const glm::vec3 b = a + glm::vec3(random.Range(-4.0f, 4.0f), random.Range(-4.0f, 4.0f), 1.0f);
            *output->lightning.Append() = Lightning_Instance{int32_t(Lightning_Config_Id::boss_3_main), a, (a + b) * 0.5f,
                                                             b, random.Next_Float(), random.Next() | 1u};
        }
        // Sized once here, so the timed loops write into them without growing them.
        trail_vertices.resize(TRAIL_VERTEX_CAPACITY);
        lightning_vertices.resize(LIGHTNING_VERTEX_CAPACITY);
    }

    Sim_Harness harness;
    // One texture name that is never drawn: no GL is needed.
    render_test::White_Atlases atlas{1u, {Sprite_Assets::id_trail_glowy_ribbon}};
    Sprite_Database sprites{GAME_SPRITE_CATALOGUE, atlas};
    std::unique_ptr<Simulator_Frame_Output> output;
    Sprite_Frame frame;
    Tiny_Trail_Histories histories;
    std::vector<Trail_Vertex> trail_vertices;
    std::vector<Lightning_Vertex> lightning_vertices;
};

void BM_Tiny_Trails_And_Trail_Strips(benchmark::State& state) {
    Strip_Frame strips;
    const Tweak_DB& db = *strips.harness.Simulation().configuration;
    int32_t written = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        // The trail strips start at vertex 0 and return how many were written; the tiny trails are
        // built after them in the same buffer.
        written = Write_Trail_Strips(*strips.output, strips.sprites, strips.trail_vertices.data(),
                                     int32_t(strips.trail_vertices.size()), 0);
        written = strips.histories.Build(db, strips.output->camera_view, strips.frame, strips.trail_vertices.data(),
                                         int32_t(strips.trail_vertices.size()), written);
        benchmark::DoNotOptimize(strips.trail_vertices.data());
        allocations += Heap_Allocation_Count() - before;
    }
    // The count from the last iteration.
    state.counters["vertices"] = double(written);
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Tiny_Trails_And_Trail_Strips)->Unit(benchmark::kMicrosecond);

void BM_Lightning_Bolts(benchmark::State& state) {
    Strip_Frame strips;
    const Tweak_DB& db = *strips.harness.Simulation().configuration;
    // Made once, outside the timed loop.
    const Lightning_Fade_Uvs fade = Make_Lightning_Fade_Uvs(&strips.frame);
    int32_t written = 0;
    uint64_t allocations = 0;
    for (auto _ : state) {
        const uint64_t before = Heap_Allocation_Count();
        // Reset each frame; each bolt returns the new total and the next one writes after it.
        written = 0;
        for (uint32_t i = 0; i < strips.output->lightning.Size(); ++i) {
            const Lightning_Instance& bolt = strips.output->lightning.items[i];
            written = Build_Lightning_Bolt(bolt, *db.Get_Lightning_Config(Lightning_Config_Id(bolt.config)),
                                           strips.output->camera_view, strips.frame, fade,
                                           strips.lightning_vertices.data(), int32_t(strips.lightning_vertices.size()),
                                           written);
        }
        benchmark::DoNotOptimize(strips.lightning_vertices.data());
        allocations += Heap_Allocation_Count() - before;
    }
    state.counters["vertices"] = double(written);
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_Lightning_Bolts)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // Each entry reports the first benchmark's time against the second's, with the last one
    // printed beside.
    return Run_Benchmarks_With_Ratios(
        argc, argv,
        {{"particle step at capacity / lights in a plain uniform grid", "BM_Particle_Step_Light_Grid",
          "BM_Particle_Step_Uniform_Grid", 1, 1.25, "BM_Particle_Step_Scanning_Every_Light"},
         {"particle lighting alone / lights in a plain uniform grid", "BM_Particle_Lighting_Light_Grid",
          "BM_Particle_Lighting_Uniform_Grid", 1, 1.25, "BM_Particle_Lighting_Scanning_Every_Light"}});
}
