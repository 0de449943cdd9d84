// HOLLOWMERE_TEST_SPAWN: entities of the named types posted at the level's centre
// before the first step, and a report section that tells what became of each.
#include "app/test_hooks.h"

#include "engine/core/log.h"
#include "game/assets/sprite_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_config_ids_lighting.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/component_catalogue.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_instance.h"
#include "game/sim/game_simulation.h"
#include "game/sim/generated_level.h"
#include "game/sim/sim_report.h"
#include "game/sim/spawn_queue.h"

#include <glm/geometric.hpp>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The most types one run can post. Entries beyond this are logged and skipped rather than written
// past the end of spawned.
enum { TEST_SPAWN_CAPACITY = 64 };

// Remembers what was posted: the type, for naming it in the report, and the handle, for finding
// the entity again once the steps have run.
struct Test_Spawn {
    int32_t type;
    Entity_Handle handle;
};

// These are file-level results shared by the posting and the report. Test_Hook_Post_Test_Spawns
// fills them before the first step, and Report_Test_Spawns reads them whenever the report is
// written.
Test_Spawn spawned[TEST_SPAWN_CAPACITY];
int32_t spawned_count = 0;

// Expands the entity type list into one case per type, so a type prints under its enum name. Any
// value the list lacks prints as "unknown".
const char* Type_Name(int32_t type) {
    switch (type) {
#define HM_TYPE_NAME(name, value) \
    case value: return #name;
        HM_ENTITY_TYPE_ID_LIST(HM_TYPE_NAME)
#undef HM_TYPE_NAME
    default: return "unknown";
    }
}

// A request whose payload names records the shipped data fills, so that each
// type shows what it is made of. `id` (-1: the type's usual one) picks the
// configuration, piece or kind for the types whose payload names one.
Spawn_Request Make_Test_Request(Game_Simulation& simulation, int32_t type, glm::vec2 point, int32_t id) {
    Spawn_Request request;
    request.type = type;
    request.Place_On_Ground(simulation, point);
    // A non-negative id from the ":<id>" suffix overrides the type's usual value. For example,
    // "portal_button:2" gives config 2, while "portal_button" alone or with ":-1" gives pick(0) ==
    // 0.
    const auto pick = [id](int32_t usual) { return id >= 0 ? id : usual; };
    // All unit types, hero included, are handled by this one range test. The hero is owned by the
    // player and every other unit by the enemy, and all of them get ai_flag 1.
    if (type >= Entity_Type::et_hero_bear && type <= Entity_Type::et_unit_ghost_berserker) {
        Unit_Spawn_Params unit;
        unit.owner = type == Entity_Type::et_hero_bear ? Owner_Type::player : Owner_Type::enemy;
        unit.ai_flag = 1;
        request.Set_Unit_Params(unit);
        return request;
    }
    // Walls take only a neighbour count, which defaults to 0 and can be overridden with the id
    // suffix. Returning early keeps walls out of the switch below.
    if (type >= Entity_Type::et_wall_hard_rock && type <= Entity_Type::et_wall_hedge_bolt) {
        Wall_Params wall;
        wall.neighbour_count = pick(0);
        request.Set_Wall_Params(wall);
        return request;
    }
    // The remaining types are matched by their raw numeric values, and each gets its own payload.
    // A type with no case here is posted with just its type and ground position.
    switch (type) {
    case 160: {
        Group_Spawn_Params group;
        // The id suffix picks the group configuration, falling back to the tier 1 melee group.
        group.group = Group_Spawn_Config_Id(pick(int32_t(Group_Spawn_Config_Id::tier_1_skellington_melee)));
        group.ai_flag = 1;
        group.fit_to_walkable = 1;
        request.Set_Group_Spawn_Params(group);
        break;
    }
    case 170: request.Set_Boss_5_Shooter_Params({{1.0f, 0.0f}}); break;
    case 174: request.Set_Portal_Button_Params({Portal_Button_Config_Id(pick(0))}); break;
    case 175: request.Set_Portal_Quest_Marker_Params({Level_Sequence_Config_Id(pick(0))}); break;
    case 176: request.Set_Portal_Master_Quest_Params({Level_Sequence_Config_Id(pick(0))}); break;
    case 178: request.Set_Portal_Quest_Weaponsmith_Params({Level_Sequence_Config_Id(pick(0))}); break;
    case 182: request.Set_Memory_Stone_Params({Memory_Stone_Config_Id(pick(0))}); break;
    case 183: request.Set_Memory_Trigger_Params({Memory_Stone_Config_Id(pick(0))}); break;
    case 184: request.Set_Completion_Marker_Params({pick(0)}); break;
    case 185: request.Set_Shop_Params({Shop_Config_Id(pick(0))}); break;
    case 195: request.Set_Prisoner_Params({pick(0)}); break;
    case 200: request.Set_Mine_Params({ENTITY_NONE, {1.0f, 0.0f}, {0.0f, 0.0f}}); break;
    case 201: request.Set_Grenade_Params({ENTITY_NONE, {1.0f, 0.0f}, {0.0f, 0.0f}}); break;
    case 202: request.Set_Vortex_Params({ENTITY_NONE, {1.0f, 0.0f}}); break;
    case 203: {
        Projectile_Air_Params air;
        air.config = Projectile_Air_Config_Id(pick(0));
        air.velocity = {3.0f, 0.0f};
        request.Set_Projectile_Air_Params(air);
        break;
    }
    case 207: {
        Projectile_Flame_Params flame;
        flame.direction = {1.0f, 0.0f};
        request.Set_Projectile_Flame_Params(flame);
        break;
    }
    case 208: {
        Projectile_Bullet_Params bullet;
        bullet.config = Projectile_Bullet_Config_Id(pick(int32_t(Projectile_Bullet_Config_Id::hero_machine_gun)));
        bullet.owner = Owner_Type::player;
        bullet.action = Damage_Action_Config_Id::hero_powerup_ball_of_death;
        bullet.direction = {1.0f, 0.0f};
        request.Set_Projectile_Bullet_Params(bullet);
        break;
    }
    case 209: {
        Missile_Params missile;
        missile.config = Missile_Barrage_Config_Id(pick(0));
        // The target is 4 units along x from the ground point that Place_On_Ground gave the
        // request.
        missile.target = request.position + glm::vec3(4.0f, 0.0f, 0.0f);
        request.Set_Missile_Params(missile);
        break;
    }
    // The hub's portal by default: it opens without shaking the ground, so the
    // spawns beside it stand; ":<id>" picks another.
    case 180:
        // Here the fallback is the meta configuration rather than 0. A suffix such as ":1" still
        // picks config 1.
        request.Set_Portal_Level_Exit_Params({Portal_Level_Exit_Config_Id(pick(int32_t(Portal_Level_Exit_Config_Id::meta)))});
        break;
    case 193: request.Set_Loot_Params({Loot_Config_Id::loot_diamond, 2.0f, 0.5f, 0, {}}); break;
    case 197: request.Set_Gift_Params({Power_Up_Config_Id(0)}); break;
    case 210: {
        Damage_Area_Payload area;
        area.action = Damage_Action_Config_Id::hero_powerup_ball_of_death;
        area.direction = glm::vec2(1.0f, 0.0f);
        area.flag = 1;  // persistent: a one-step area is gone before the report could show it
        request.Set_Damage_Area_Params(area);
        break;
    }
    // A fire that burns for as long as a test run lasts, so the report still finds it.
    case 211: request.Set_Grass_Fire_Params({0, 600.0f, 1.5f}); break;
    case 212: request.Set_Spread_Fire_Area_Params({0, 0}); break;
    case 213: request.Set_Particle_Emitter_Params({Particle_Emission_Config_Id::torch_idle_basic_fire, -1, {0.0f, 0.0f, 1.0f}}); break;
    case 214: {
        Particle_Emitter_Multi_Params multi;
        multi.configs[0] = Particle_Emission_Config_Id(0);
        multi.configs[1] = Particle_Emission_Config_Id(1);
        request.Set_Particle_Emitter_Multi_Params(multi);
        break;
    }
    case 215: request.Set_Shockwave_Params({Particle_Shockwave_Config_Id(0)}); break;
    case 216: request.Set_Light_Effect_Params({Light_Effect_Config_Id::generic_explosion_small, 0xFFFF}); break;
    case 217: request.Set_Prop_Light_Params({Prop_Light_Config_Id::lantern_yellow}); break;
    case 218: {
        const glm::vec3 start = request.position;
        request.Set_Lightning_Effect_Params({Lightning_Effect_Config_Id::robo_electro_shielding, start, start + glm::vec3(2.0f, 1.0f, 0.0f)});
        break;
    }
    case 219: request.Set_Ambient_Lighting_Effect_Params({Ambient_Lighting_Effect_Config_Id(0)}); break;
    case 220: request.Set_Impact_Warning_Params({Impact_Warning_Effect_Config_Id(0), 1.0f, 1.0f}); break;
    case 221: request.Set_Direction_Warning_Params({Direction_Warning_Effect_Config_Id(0), {1.0f, 0.0f}, 0.0f}); break;
    case 222: request.Set_Ground_Splat_Circle_Params({Ground_Splat_Circle_Effect_Config_Id(0), 1.0f, ENTITY_NONE}); break;
    case 223: request.Set_Time_Delay_Params({Time_Delay_Config_Id(0)}); break;
    case 224: request.Set_Camera_Shake_Params({Camera_Shake_Config_Id(0)}); break;
    case 225: request.Set_Swipe_Animation_Params({Swipe_Animation_Config_Id(0), 0.0f, 0, {}, ENTITY_NONE}); break;
    case 226: request.Set_Light_Column_Params({Light_Column_Config_Id::portal_exit_marker_spawn}); break;
    case 227: request.Set_Ribbon_Params({Ribbon_Config_Id::spirit}); break;
    case 229: request.Set_Corpse_Params({int32_t(Sprite_Assets::id_objects_rock_1), Ambient_Shadow_Config_Id::NONE,
                                         0.0f, 1, {}});
        break;
    case 230: request.Set_Meteorite_Params({Group_Spawn_Config_Id(0), 1, 0}); break;
    case 231: {
        // The text is stored in the spawn queue, and only its offset goes into the payload.
        const char* text = simulation.spawn_queue->Store_Text("Hello!");
        // Open until closed: a slow machine's long frames must not close it
        // before the report and the frame shot see it.
        request.Set_Speech_Balloon_Params(
            {Speech_Balloon_Style_Config_Id(0), simulation.spawn_queue->Text_Offset(text), 0.0f});
        break;
    }
    default: break;
    }
    return request;
}

// Appends " <name>" for every component type the entity has. A type is present when its sparse
// entry for the entity's index is not COMPONENT_NO_POSITION. An entity with no components adds
// nothing, so the report line ends at "components".
void Write_Components(const Game_Simulation& simulation, Entity_Handle entity, std::string& out) {
    for (int32_t type = 0; type < COMPONENT_TYPE_COUNT; ++type) {
        if (COMPONENT_TYPES[type].sparse_entry(simulation.components.Storage(type), Entity_Index(entity)) ==
            COMPONENT_NO_POSITION)
            continue;
        out += ' ';
        out += COMPONENT_TYPES[type].name;
    }
}

// The entities a group or a boss drives without being their parent: a group's
// members, each boss's companion, boss 2's tentacle segments and boss 6's shell.
void Report_Parts(const Game_Simulation& simulation, Entity_Handle entity, Sim_Report_Writer& writer) {
    // The component lookups below are made through a non-const reference. This function only reads
    // the records they return.
    Game_Simulation& sim = const_cast<Game_Simulation&>(simulation);
    if (const Unit_Group* group = sim.components.Get<Unit_Group>().Find_Component(entity)) {
        writer.Line("members %d", int(group->members.count));
        // Each member gets its own "member" line with its component names. Members are not checked
        // for validity here.
        for (const Entity_Handle member : group->members) {
            std::string components;
            Write_Components(simulation, member, components);
            writer.Line("member%s", components.c_str());
        }
    }
    if (const Component_Boss_2* boss = sim.components.Get<Component_Boss_2>().Find_Component(entity)) {
        int32_t segments = 0;
        // This counts only the tentacle parts whose entity is still valid. With two tentacles of
        // three parts and one part destroyed, it prints "boss_segments 5".
        for (const Boss_2_Tentacle& tentacle : boss->tentacles)
            for (const Boss_2_Tentacle_Part& part : tentacle.parts) segments += simulation.entities->Is_Valid(part.entity);
        writer.Line("boss_segments %d", int(segments));
    }
    if (const Component_Boss_6* boss = sim.components.Get<Component_Boss_6>().Find_Component(entity)) {
        int32_t pieces = 0;
        for (const Boss_6_Shield_Piece& piece : boss->pieces) pieces += simulation.entities->Is_Valid(piece.entity);
        writer.Line("boss_shield_pieces %d core %d", int(pieces), simulation.entities->Is_Valid(boss->shield_core) ? 1 : 0);
    }
    // Each boss type is checked in turn, so an entity with several boss components reports the
    // companion of the last one that matched. The line is written only while that companion is
    // valid, so a missing line means there is no companion or it is gone.
    Entity_Handle companion = ENTITY_NONE;
    if (auto* b = sim.components.Get<Component_Boss_1_Skull>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_2>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_3>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_4>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_5>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_6>().Find_Component(entity)) companion = b->companion;
    if (auto* b = sim.components.Get<Component_Boss_Sheep>().Find_Component(entity)) companion = b->companion;
    if (simulation.entities->Is_Valid(companion)) writer.Line("boss_companion alive");
}

// One line per posted entity: "spawn <type> alive|gone components <names...>",
// a "child" line per child, and for a butterfly how far it flew from home.
void Report_Test_Spawns(const Game_Simulation& simulation, Sim_Report_Writer& writer) {
    // Writes "posted 0" when nothing was accepted, so the section still appears as long as the
    // variable was set.
    writer.Line("posted %d", int(spawned_count));
    for (int32_t i = 0; i < spawned_count; ++i) {
        const Test_Spawn& spawn = spawned[i];
        const char* name = Type_Name(spawn.type);
        // An invalid handle here means the entity was destroyed or never came into being after
        // posting. Only its name is printed, because its components can no longer be read.
        if (!simulation.entities->Is_Valid(spawn.handle)) {
            writer.Line("spawn %s gone", name);
            continue;
        }
        std::string components;
        Write_Components(simulation, spawn.handle, components);
        writer.Line("spawn %s alive components%s", name, components.c_str());
        // Children are listed from the entity manager's own child list and are kept separate from
        // the parts that Report_Parts finds.
        const Entity_Children& children = simulation.entities->Get_Children(spawn.handle);
        for (int32_t c = 0; c < children.count; ++c) {
            std::string child;
            Write_Components(simulation, children.children[c], child);
            writer.Line("child %s%s", name, child.c_str());
        }
        Report_Parts(simulation, spawn.handle, writer);
        const Component_Pool_Of<Component_Butterfly>& flies = simulation.components.Get<Component_Butterfly>();
        if (const Component_Butterfly* fly = flies.Find_Component(spawn.handle)) {
            const Component_Position* at = simulation.components.Get<Component_Position>().Find_Component(spawn.handle);
            // This is the straight-line distance from home. For example, a butterfly 3 units along
            // x and 4 units along y from home prints "butterfly_moved 5.000". No line is written
            // when the entity has no position.
            if (at) writer.Line("butterfly_moved %.3f", double(glm::length(at->position - fly->home)));
        }
    }
}

}  // namespace

int32_t Test_Hook_Entity_Type_From_Name(const std::string& name) {
    // Adds the "et_" prefix when the name lacks it, so both "wall_castle" and "et_wall_castle"
    // match. Each listed type is tried in turn, and -1 is returned when none matches.
    const std::string full = name.compare(0, 3, "et_") == 0 ? name : "et_" + name;
#define HM_TYPE_MATCH(type_name, value) \
    if (full == #type_name) return value;
    HM_ENTITY_TYPE_ID_LIST(HM_TYPE_MATCH)
#undef HM_TYPE_MATCH
    return -1;
}

// Reads the variable's comma-separated type list and posts one entity per accepted name through
// the spawn queue before the first step, all at the same point. It then registers the report
// section. Nothing happens without the variable, a simulation, its entity manager or its spawn
// queue.
void Test_Hook_Post_Test_Spawns(Game_Instance& instance) {
    const char* text = getenv("HOLLOWMERE_TEST_SPAWN");
    Game_Simulation* simulation = instance.Get_Simulation();
    if (!text || !simulation || !simulation->entities || !simulation->spawn_queue) return;
    // This fallback point is used when there is no generated level to measure. A 40 x 24 level
    // puts the centre at (20, 12) instead.
    glm::vec2 centre(16.0f, 16.0f);
    if (simulation->parameters && simulation->parameters->generated_level) {
        const Generated_Level& level = *simulation->parameters->generated_level;
        centre = glm::vec2(float(level.width) * 0.5f, float(level.height) * 0.5f);
    }
    // Reset here so that a second call does not keep reporting entities from an earlier instance.
    spawned_count = 0;
    const std::string list(text);
    size_t begin = 0;
    // Using <= lets a final item with no trailing comma be read. Setting begin past the end then
    // stops the loop, and empty items such as those in "a,,b" or after a trailing comma are
    // skipped.
    while (begin <= list.size()) {
        size_t end = list.find(',', begin);
        if (end == std::string::npos) end = list.size();
        std::string name = list.substr(begin, end - begin);
        begin = end + 1;
        if (name.empty()) continue;
        // "wall_castle:2": the part after the colon is the payload's id.
        int32_t id = -1;
        const size_t colon = name.find(':');
        if (colon != std::string::npos) {
            // atoi reads the leading number after the colon. A suffix with no digits gives id 0,
            // not the type's usual value.
            id = std::atoi(name.c_str() + colon + 1);
            name.resize(colon);
        }
        const int32_t type = Test_Hook_Entity_Type_From_Name(name);
        if (type < 0) {
            Log_Message("Test hook: HOLLOWMERE_TEST_SPAWN names no entity type '%s'; skipped.", name.c_str());
            continue;
        }
        if (spawned_count >= TEST_SPAWN_CAPACITY) {
            Log_Message("Test hook: HOLLOWMERE_TEST_SPAWN holds more than %d types; '%s' skipped.",
                        int(TEST_SPAWN_CAPACITY), name.c_str());
            continue;
        }
        const Spawn_Request request = Make_Test_Request(*simulation, type, centre, id);
        const Entity_Handle handle = simulation->spawn_queue->Post_Spawn(*simulation->entities, request);
        // A request the queue refused is not recorded, so it takes no slot and does not appear in
        // the report.
        if (Entity_Is_None(handle)) continue;
        spawned[spawned_count++] = Test_Spawn{type, handle};
        Log_Message("Test hook: %s posted at (%g, %g).", Type_Name(type), double(centre.x), double(centre.y));
    }
    // The section is added on every call that gets this far, even when no name was accepted.
    Add_Sim_Report_Section("test_spawn", &Report_Test_Spawns);
}
