/*
 * Builds and blends prop-light behaviour records. Init fills a record from one configuration,
 * Current_Config works out what the light shows from its start, target and blend progress, and
 * Blend_To takes that current look as the new start before switching the target. A retarget in the
 * middle of a blend therefore continues from where the light stands instead of jumping.
 * Blend_Configs is the linear mix that Current_Config uses.
 */
#include "game/sim/prop_light.h"

#include "engine/core/random.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/tweak_db.h"

#include <algorithm>

void Prop_Light::Init(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration, Prop_Light_Config_Id id,
                      Random_Generator& generator) {
    record = Component_Prop_Light_Behaviour();
    record.start = *configuration.Get_Prop_Light_Config(id);
    record.target = id;
    // Scales the single float draw by 2 pi, giving a phase in radians.
    record.phase = generator.Next_Float() * 6.2831855f;
}

Prop_Light_Config Prop_Light::Blend_Configs(const Prop_Light_Config& from, const Prop_Light_Config& to, float t) {
    // The generic lambda serves both colour vectors and scalars: t 0 gives a, t 1 gives b, and
    // radius 4 to 8 at t 0.25 gives 5.
    auto lerp = [t](auto a, auto b) { return a + (b - a) * t; };
    Prop_Light_Config blended = from;
    blended.color = lerp(from.color, to.color);
    blended.radius = lerp(from.radius, to.radius);
    blended.flare_scale = lerp(from.flare_scale, to.flare_scale);
    blended.behaviour_rot_speed = lerp(from.behaviour_rot_speed, to.behaviour_rot_speed);
    blended.behaviour_radius_speed = lerp(from.behaviour_radius_speed, to.behaviour_radius_speed);
    blended.behaviour_radius_range = lerp(from.behaviour_radius_range, to.behaviour_radius_range);
    return blended;
}

Prop_Light_Config Prop_Light::Current_Config(const Component_Prop_Light_Behaviour& record,
                                             const Tweak_DB& configuration) {
    // A target the table lacks keeps the light as it started.
    if (!Is_Valid_Prop_Light_Config_Id(record.target)) return record.start;
    const Prop_Light_Config& target = *configuration.Get_Prop_Light_Config(record.target);
    // Written as a negated comparison so that zero, negative and NaN durations all show the target
    // at once instead of dividing by them.
    if (!(record.blend_duration > 0.0f)) return target;
    // Progress is elapsed over duration, so 0.5 s of a 2 s blend gives 0.25; once elapsed passes
    // the duration the clamp holds it at 1, the target.
    return Blend_Configs(record.start, target, std::clamp(record.blend_elapsed / record.blend_duration, 0.0f, 1.0f));
}

void Prop_Light::Blend_To(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration,
                          Prop_Light_Config_Id id, float duration) {
    // Must run before target changes, because Current_Config reads the old target and blend to
    // find the starting look.
    record.start = Current_Config(record, configuration);
    record.target = id;
    record.blend_duration = duration;
    record.blend_elapsed = 0.0f;
}
