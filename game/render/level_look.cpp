/*
 * Resolves the level's look configurations from the tweak database and advances them once per
 * simulation step. The constructor reads the level's look record for its lighting, background,
 * wind and water ids and seeds the three Blended_Config holders with Reset. Later Set_* calls
 * start timed blends from whatever value had been reached. Each Step adds the live lighting-effect
 * components onto the blended ambient colour, normalises the directional light, advances the
 * water, cutaway and wind phases, and writes all of it into the frame output the render passes
 * read. An id outside its table falls back to a default-constructed record, logged once per kind.
 */
#include "game/render/level_look.h"

#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "game/render/config_counts.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_looks.h"
#include "game/schema/tweak_db.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/frame_output.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_start.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/time_control.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace {

constexpr float TWO_PI = 6.28318530717959f;

// One line per kind of bad id, for the whole run: a broken look would say it every step.
void Report_Bad_Id(const char* what, int32_t id, std::atomic<bool>& reported) {
    // exchange returns the previous value, so only the first caller in the whole process logs,
    // even when several threads report at the same time.
    if (reported.exchange(true)) return;
    Log_Message("Level_Look_Processor: %s id %d is not in its table; the neutral look is used", what, int(id));
}

template <typename T>
const T& Neutral() {
    // A function-local static lets every lookup return a reference that outlives the call; all
    // fallbacks of one record type share this single default record.
    static const T record{};
    return record;
}

// One flag per kind, so a broken wind id does not silence a later report about a bad water id; the
// flags are never reset.
std::atomic<bool> bad_lighting{false}, bad_background{false}, bad_wind{false}, bad_water{false}, bad_effect{false},
    bad_look{false};

float Fraction(float value) { return value - std::floor(value); }

// Into [0, 2 pi), whatever the sign of the speed that moved it.
float Wrap_Phase(float value) {
    float wrapped = std::fmod(value, TWO_PI);
    if (wrapped < 0.0f) wrapped += TWO_PI;
    // For a tiny negative value such as -1e-8, adding TWO_PI rounds to exactly TWO_PI in float, so
    // this last check folds it to 0 to keep the range half-open.
    return wrapped < TWO_PI ? wrapped : 0.0f;
}

}  // namespace

// All four lookups share one pattern: no database gives the neutral record silently, an id outside
// the table logs once and gives the neutral record, and any other id dereferences the database's
// record.
const Ambient_Lighting_Config& Lighting_Config_Of(const Tweak_DB* db, int32_t id) {
    if (!db) return Neutral<Ambient_Lighting_Config>();
    if (!Config_Id_In_Range(id, Ambient_Lighting_Config_Count)) {
        Report_Bad_Id("lighting", id, bad_lighting);
        return Neutral<Ambient_Lighting_Config>();
    }
    return *db->Get_Ambient_Lighting_Config(Ambient_Lighting_Config_Id(id));
}

const Background_Rendering_Config& Background_Config_Of(const Tweak_DB* db, int32_t id) {
    if (!db) return Neutral<Background_Rendering_Config>();
    if (!Config_Id_In_Range(id, Background_Rendering_Config_Count)) {
        Report_Bad_Id("background", id, bad_background);
        return Neutral<Background_Rendering_Config>();
    }
    return *db->Get_Background_Rendering_Config(Background_Rendering_Config_Id(id));
}

const Wind_Config& Wind_Config_Of(const Tweak_DB* db, int32_t id) {
    if (!db) return Neutral<Wind_Config>();
    if (!Config_Id_In_Range(id, Wind_Config_Count)) {
        Report_Bad_Id("wind", id, bad_wind);
        return Neutral<Wind_Config>();
    }
    return *db->Get_Wind_Config(Wind_Config_Id(id));
}

const Water_Rendering_Config& Water_Config_Of(const Tweak_DB* db, int32_t id) {
    if (!db) return Neutral<Water_Rendering_Config>();
    if (!Config_Id_In_Range(id, Water_Rendering_Config_Count)) {
        Report_Bad_Id("water", id, bad_water);
        return Neutral<Water_Rendering_Config>();
    }
    return *db->Get_Water_Rendering_Config(Water_Rendering_Config_Id(id));
}

namespace {

// Maps each blended record type to its lookup so the Blended_Config members can call a single
// name; water has no specialisation, so only these three types can be blended.
template <typename T>
const T& Target_Of(const Tweak_DB* db, int32_t id);
template <>
const Ambient_Lighting_Config& Target_Of(const Tweak_DB* db, int32_t id) {
    return Lighting_Config_Of(db, id);
}
template <>
const Background_Rendering_Config& Target_Of(const Tweak_DB* db, int32_t id) {
    return Background_Config_Of(db, id);
}
template <>
const Wind_Config& Target_Of(const Tweak_DB* db, int32_t id) {
    return Wind_Config_Of(db, id);
}

}  // namespace

template <typename T>
T Blended_Config<T>::Lerp(const T& from, const T& to, float x) {
    // The blended looks are records of floats only.
    static_assert(std::is_trivially_copyable_v<T> && sizeof(T) % sizeof(float) == 0);
    // The record is treated as N consecutive floats, e.g. a 48-byte record gives N = 12; memcpy
    // moves the bytes without reinterpreting the record's storage as floats.
    constexpr size_t N = sizeof(T) / sizeof(float);
    float a[N], b[N];
    std::memcpy(a, &from, sizeof(T));
    std::memcpy(b, &to, sizeof(T));
    // Example with x = 0.25: a field going from 2 to 6 becomes 2 + 4 * 0.25 = 3.
    for (size_t i = 0; i < N; ++i) a[i] = a[i] + (b[i] - a[i]) * x;
    T result;
    std::memcpy(&result, a, sizeof(T));
    return result;
}

template <typename T>
T Blended_Config<T>::Evaluate(const Tweak_DB* db) const {
    const T& target = Target_Of<T>(db, config_id);
    // The negated comparison also treats a NaN duration as no blend; the clamp holds x at 1 once
    // elapsed passes duration.
    if (!(duration > 0.0f)) return target;
    return Lerp(from, target, std::clamp(elapsed / duration, 0.0f, 1.0f));
}

template <typename T>
void Blended_Config<T>::Set(const Tweak_DB* db, int32_t id, float time) {
    // With a target or a running blend, the new blend starts from the value reached now, so a
    // change mid-blend does not jump. On a fresh holder (id -1, no blend) it starts from the new
    // target itself, so the blend runs from target to target and the first Set lands at once.
    from = config_id >= 0 || duration > 0.0f ? Evaluate(db) : Target_Of<T>(db, id);
    config_id = id;
    // A negative, zero, infinite or NaN time means switch immediately; Evaluate then returns the
    // target unchanged.
    duration = std::isfinite(time) && time > 0.0f ? time : 0.0f;
    elapsed = 0.0f;
}

template <typename T>
void Blended_Config<T>::Reset(const Tweak_DB* db, int32_t id) {
    // from and the target agree here, so Evaluate gives the target until the next Set.
    from = Target_Of<T>(db, id);
    config_id = id;
    duration = 0.0f;
    elapsed = 0.0f;
}

template <typename T>
void Blended_Config<T>::Advance(float dt) {
    if (!(duration > 0.0f)) return;
    elapsed += dt;
    if (elapsed > duration) duration = 0.0f;  // the blend is over: the target from now on
}

// The member definitions live only in this file, so these three explicit instantiations are what
// other files using the header link against.
template struct Blended_Config<Ambient_Lighting_Config>;
template struct Blended_Config<Background_Rendering_Config>;
template struct Blended_Config<Wind_Config>;

Level_Look_Processor::Level_Look_Processor(Game_Simulation& simulation) : Game_Processor(&simulation) {
    const Tweak_DB* db = Database();
    // All ids start at -1, so a missing database, missing parameters or missing level record leave
    // every holder on its neutral record.
    int32_t lighting_id = -1, background_id = -1, wind_id = -1;
    const Level_Config* level =
        db && simulation.parameters ? Find_Level_Config(db, simulation.parameters->level, "Level_Look_Processor") : nullptr;
    if (level) {
        const int32_t look_id = int32_t(level->level_look);
        if (Config_Id_In_Range(look_id, Level_Look_Config_Count)) {
            const Level_Look_Config& look = *db->Get_Level_Look_Config(level->level_look);
            lighting_id = int32_t(look.lighting_cfg);
            background_id = int32_t(look.background_cfg);
            wind_id = int32_t(look.wind_cfg);
            water_config = int32_t(look.water_cfg);
        } else {
            Report_Bad_Id("look", look_id, bad_look);
        }
    }
    lighting.Reset(db, lighting_id);
    // A level whose generation failed is lit by the warning look from its first
    // frame, so nobody mistakes the fallback level for the real one.
    const Generated_Level* generated = simulation.parameters ? simulation.parameters->generated_level.get() : nullptr;
    // This second Reset replaces the level's own lighting, so it must follow the first Reset to
    // win.
    if (generated && generated->generation_failed)
        lighting.Reset(db, int32_t(Ambient_Lighting_Config_Id::debug_script_fail));
    background.Reset(db, background_id);
    wind.Reset(db, wind_id);
    // Filled before the first Step so readers have a value from construction; it has no effects
    // added and no normalisation applied yet.
    current_lighting = lighting.Evaluate(db);
}

const Tweak_DB* Level_Look_Processor::Database() const { return owner ? owner->configuration : nullptr; }

void Level_Look_Processor::Set_Lighting(int32_t id, float time) { lighting.Set(Database(), id, time); }
void Level_Look_Processor::Set_Background(int32_t id, float time) { background.Set(Database(), id, time); }
void Level_Look_Processor::Set_Wind(int32_t id, float time) { wind.Set(Database(), id, time); }

glm::vec3 Level_Look_Processor::Sum_Lighting_Effects(float dt) {
    glm::vec3 sum(0.0f);
    if (!owner) return sum;
    const Tweak_DB* db = Database();
    auto& effects = owner->components.Get<Component_Ambient_Lighting_Effect>();
    for (uint32_t i = 0; i < effects.Count(); ++i) {
        Component_Ambient_Lighting_Effect& effect = effects.Record_At(i);
        const Entity_Handle handle = effects.Handle_At(i);
        // A bad config or a missing database destroys the effect entity; only a bad id with a
        // database present is logged.
        if (!db || !Config_Id_In_Range(effect.config, Ambient_Lighting_Effect_Config_Count)) {
            if (db) Report_Bad_Id("lighting effect", effect.config, bad_effect);
            if (owner->spawn_queue) owner->spawn_queue->Post_Destroy(handle);
            continue;
        }
        const Ambient_Lighting_Effect_Config& c =
            *db->Get_Ambient_Lighting_Effect_Config(Ambient_Lighting_Effect_Config_Id(effect.config));
        // An effect of no duration has nothing to show: it is over at once.
        if (!(c.time > 0.0f)) {
            if (owner->spawn_queue) owner->spawn_queue->Post_Destroy(handle);
            continue;
        }
        // The sample is taken before elapsed advances. Example with time 0.5 and dt 0.2: the steps
        // sample t = 0, 0.4 and 0.8, and after the third step elapsed reaches 0.6, so the destroy
        // is posted then.
        const float t = std::clamp(effect.elapsed / c.time, 0.0f, 1.0f);
        sum += glm::vec3(c.ambient_color_delta_r.Evaluate(t), c.ambient_color_delta_g.Evaluate(t),
                         c.ambient_color_delta_b.Evaluate(t));
        effect.elapsed += dt;
        if (effect.elapsed >= c.time && owner->spawn_queue) owner->spawn_queue->Post_Destroy(handle);
    }
    return sum;
}

void Level_Look_Processor::Update(Game_Task*) { Step(owner ? owner->Time().scaled_dt : 0.0f); }

void Level_Look_Processor::Step(float dt) {
    const Tweak_DB* db = Database();
    // Effects are summed first but added after Evaluate, so a flash never becomes part of a
    // blend's starting value.
    const glm::vec3 flash = Sum_Lighting_Effects(dt);

    lighting.Advance(dt);
    current_lighting = lighting.Evaluate(db);
    current_lighting.ambient_color += flash;
    glm::vec3& direction = current_lighting.directional_dir;
    const float length2 = glm::dot(direction, direction);
    // Length squared below 0.001 (length about 0.03) or a non-finite length falls back to (0, 1,
    // 0); otherwise the vector is scaled to unit length.
    direction = length2 < 0.001f || !std::isfinite(length2) ? glm::vec3(0.0f, 1.0f, 0.0f) : direction / std::sqrt(length2);
    if (lighting__debug__print_info) {
        // For this print, a flat ground's share of the directional colour is taken as -z, clamped
        // at 0.
        const float factor = std::max(0.0f, -direction.z);
        Log_Message("Direction: (%0.2f, %0.2f, %0.2f), Factor on flat: %f", double(direction.x), double(direction.y),
                    double(direction.z), double(factor));
        const glm::vec3 flat = current_lighting.ambient_color + factor * current_lighting.directional_color;
        Log_Message("Color on flat: (%0.2f, %0.2f, %0.2f)", double(flat.x), double(flat.y), double(flat.z));
    }

    const Water_Rendering_Config& w = Water_Config_Of(db, water_config);
    for (int32_t i = 0; i < 4; ++i) {
        // Four independent phases, each kept in [0, 1) by Fraction whatever the sign of its speed.
        foam_phases[i] = Fraction(foam_phases[i] + dt * w.foam_speeds[i]);
        normal_phases[i] = Fraction(normal_phases[i] + dt * w.normal_speeds[i]);
    }
    cutaway_phase = Fraction(cutaway_phase + dt * w.cutaway_anim_speed);

    wind.Advance(dt);
    const Wind_Config v = wind.Evaluate(db);
    // Wind phases are advanced with the blended config's speeds and kept in radians, unlike the
    // water phases, which are fractions.
    for (int32_t i = 0; i < 3; ++i) wind_phases[i] = Wrap_Phase(wind_phases[i] + v.grass_wind_speed[i] * dt);

    background.Advance(dt);
    // This clock only grows and is handed to the backdrop's shader unchanged.
    background_time += dt;

    Simulator_Frame_Output* output = owner ? owner->output : nullptr;
    // With no output, all the state above still advances, so the phases keep running when output
    // returns.
    if (!output) return;
    Water_Values& water = output->level_look.water;
    water.foam_offsets = foam_phases;
    water.normal_offsets = normal_phases;
    water.sun_direction = w.specular_light_dir;
    // The phase is in turns. Example: phase 0.25 gives sin(pi / 2) = 1, so the wave equals
    // cutaway_anim_range.
    water.cutaway_wave = std::sin(TWO_PI * cutaway_phase) * w.cutaway_anim_range;
    water.config = w;
    // Carries the wrapped wind phases together with the blended config's phase and vertex scales.
    output->level_look.wind = Wind_Values{wind_phases, v.grass_wind_phase_scale, v.grass_wind_vtx_scale};
    output->level_look.background.time = background_time;
    output->level_look.background.config = background.Evaluate(db);
}

std::unique_ptr<Game_Processor> Level_Look_Processor::Create(Game_Simulation& simulation) {
    return std::make_unique<Level_Look_Processor>(simulation);
}

Level_Look_Processor* Find_Level_Look(const Game_Simulation& simulation) {
    return dynamic_cast<Level_Look_Processor*>(simulation.Processor(SIM_PROCESSOR_LEVEL_LOOK));
}
