// HOLLOWMERE_TEST_TALK_TO: the hero stands beside a storyteller and hits it at a
// steady pace, through the same damage areas the hero's own swings make, so a
// run shows a whole conversation (app/test_hooks.h).
#include "app/test_hooks.h"
#include "engine/core/log.h"
#include "game/bosses/storyteller_processor.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_types.h"
#include "game/sim/damage_area_spawns.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/level_manager.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A quick swing of the hero's axe: it reaches talking NPCs.
constexpr Damage_Action_Config_Id TALK_HIT = Damage_Action_Config_Id::hero_axe_basic_quick_1;
constexpr float HERO_OFFSET = 1.5f;
constexpr float SWING_REACH = 0.7f;

struct Talk_Switch {
    int32_t type = -1;  // the storyteller's entity type
    float interval = 1.0f;
    float timer = 0.0f;
    int32_t hits_left = -1;  // -1: no end
};
Talk_Switch talk;
std::atomic<Game_Simulation*> target{nullptr};

// The entity type of a storyteller's name ("story_meta_god" or "et_story_meta_god");
// -1 for a name that is no storyteller.
int32_t Storyteller_Type_From_Name(const std::string& name) {
    const int32_t type = Test_Hook_Entity_Type_From_Name(name);
    const int32_t first = int32_t(Entity_Type::et_story_meta_god);
    return type >= first && type < first + 6 ? type : -1;
}

void Talk_Step(Game_Simulation& simulation, float dt) {
    if (&simulation != target.load()) return;
    const Component_Pool_Of<Component_Entity_Type>& types = simulation.components.Get<Component_Entity_Type>();
    const Component_Position* npc = nullptr;
    for (uint32_t i = 0; i < types.Count() && !npc; ++i)
        if (types.Record_At(i).type == talk.type)
            npc = simulation.components.Get<Component_Position>().Find_Component(types.Handle_At(i));
    if (!npc) return;
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    if (Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(hero)) {
        const glm::vec2 beside(npc->position.x + HERO_OFFSET, npc->position.y);
        at->position = glm::vec3(beside, Level_Manager::Get_Ground_Height(simulation, beside.x, beside.y));
    }
    talk.timer += dt;
    if (talk.timer < talk.interval || talk.hits_left == 0) return;
    talk.timer = 0.0f;
    if (talk.hits_left > 0) --talk.hits_left;
    // Swung from the hero's side: the swing's reach puts its middle on the NPC.
    Spawn_Damage_Area(simulation, hero, Owner_Type::player, TALK_HIT, glm::vec2(npc->position) + glm::vec2(SWING_REACH, 0.0f),
                      glm::vec2(-1.0f, 0.0f));
}

}  // namespace

void Test_Hook_Story_Talk(Game_Instance& instance) {
    const char* text = std::getenv("HOLLOWMERE_TEST_TALK_TO");
    if (!text) return;
    const std::string value = text;
    const size_t colon = value.find(':');
    talk = Talk_Switch();
    talk.type = Storyteller_Type_From_Name(value.substr(0, colon));
    if (colon != std::string::npos) {
        talk.interval = float(std::atof(value.c_str() + colon + 1));
        const size_t second = value.find(':', colon + 1);
        if (second != std::string::npos) talk.hits_left = std::atoi(value.c_str() + second + 1);
    }
    if (talk.type < 0 || !(talk.interval > 0.0f)) {
        Log_Message("Test hook: HOLLOWMERE_TEST_TALK_TO '%s' needs <storyteller>:<seconds>[:<hits>]; nobody talks.",
                    text);
        return;
    }
    Log_Message("Test hook: the hero talks to %s every %g s.", value.substr(0, colon).c_str(), double(talk.interval));
    target.store(instance.Get_Simulation());
    Set_Storyteller_Step_Hook(&Talk_Step);
}
