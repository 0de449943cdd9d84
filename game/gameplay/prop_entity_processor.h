#pragma once
// The passive things of the world: destructible props leave what they turn
// into and their loot when broken; signs talk while the hero is near;
// meteorites wait, warn, fly in, crash and
// walk the group they carry to the hero, keeping the script's wave tally of
// that group up to date until its last member falls.
#include "engine/core/random.h"
#include "game/sim/entity_handle.h"
#include "game/sim/game_processor.h"

#include <cstdint>
#include <memory>

class Game_Simulation;
struct Component_Meteorite;

// The text id a sign gets when its map names a text that matches nothing.
constexpr int32_t SIGN_NO_TEXT = 2147483647;

enum Meteorite_State : int32_t {
    METEORITE_WAITING = 0,
    METEORITE_WARNING = 1,
    METEORITE_FLYING = 2,
    METEORITE_LANDED = 3,
    METEORITE_ESCORTING = 4,
};

class Prop_Entity_Processor final : public Game_Processor {
public:
    explicit Prop_Entity_Processor(Game_Simulation* owner);
    void Process(Game_Task* task) override;

    // Broken props leave their replacement and go.
    void Update_Props();
    // Each sign talks while the hero stands near; a broken one closes its balloon and goes.
    void Update_Signs();
    // One step of one meteorite.
    void Update_Meteorite(Entity_Handle entity, Component_Meteorite& meteorite, float dt);

    Random_Generator random;
    bool reported_textless_sign = false;
    int32_t sign_balloons_shown = 0;  // over the level, for the developer's report
};

std::unique_ptr<Game_Processor> Create_Prop_Entity_Processor(Game_Simulation& simulation);
