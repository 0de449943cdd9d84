#pragma once
// The behaviour record of a prop light that turns or flickers: its start, the
// configuration it blends towards and its intensity. Gameplay retargets a light
// by Value_Transition::Retarget on the intensity, or by Prop_Light::Blend_To.
#include "game/schema/config_ids.h"
#include "game/sim/component_types.h"

struct Random_Generator;
struct Tweak_DB;

namespace Prop_Light {
// The record for configuration `id` (which must be valid): that configuration as
// the start and the target, no blend, intensity {0, 0, 0, 0} (dark until a
// transition is set) and a random flicker phase in [0, 2 pi) (one float draw).
void Init(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration, Prop_Light_Config_Id id,
          Random_Generator& generator);
// The light's colour, radius, flare scale and behaviour speeds at `t` (0 .. 1)
// of the way from `from` to `to`; the sprites, height and flags stay `from`'s.
Prop_Light_Config Blend_Configs(const Prop_Light_Config& from, const Prop_Light_Config& to, float t);
// The configuration the light shows now.
Prop_Light_Config Current_Config(const Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration);
// Starts a blend from what the light shows now to configuration `id` over `duration` seconds.
void Blend_To(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration, Prop_Light_Config_Id id,
              float duration);
}  // namespace Prop_Light
