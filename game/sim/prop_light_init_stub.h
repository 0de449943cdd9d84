#pragma once
// Stand-in for the prop-light behaviour until it exists: the first values of a
// behaviour record. The prop-light behaviour code replaces this file; the name
// and arguments stay.
#include "game/schema/config_ids.h"
#include "game/sim/component_types.h"

struct Random_Generator;
struct Tweak_DB;

namespace Prop_Light {
// The configuration's light and behaviour values and its id, a random phase in
// [0, 2 pi) (one float draw), and an intensity blend of all zeros. The id must
// be valid.
void Init(Component_Prop_Light_Behaviour& record, const Tweak_DB& configuration, Prop_Light_Config_Id id,
          Random_Generator& generator);
}  // namespace Prop_Light
