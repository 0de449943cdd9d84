/*
 * Builds the two-army fights. Populate_Armies makes one tracker entity per side and tags the
 * enemy's with Component_Enemy_Army_Tag, then lays that side's groups out on a grid. Add_Group
 * gives each group targeting and a sensor entity, registers it in its tracker and fills it through
 * Add_Unit with a 4 x 4 block of units. Arrows come last through Top_Up_Arrows, which the header
 * also offers for refilling between steps. Give_Hero_Army instead spawns minions round the hero.
 */
#include "bench/harness/fight_scenarios.h"

#include "bench/harness/sim_harness.h"
#include "game/gameplay/minions.h"
#include "game/gameplay/unit_operations.h"
#include "game/schema/enums_config_ids_combat.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/sim/entity_manager.h"
#include "game/sim/game_status.h"
#include "game/sim/generated_level.h"
#include "game/sim/level_manager.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/unit_groups.h"

#include <cmath>
#include <cstring>

namespace {

// Populate_Armies divides the unit count by twice this and drops the remainder, so 1000 units give
// 31 groups a side, 992 units in all.
enum { GROUP_SIZE = 16 };

// The enemy kinds of the mixed armies, each with its unit and weapon; the
// player's side is always swordsmen.
struct Enemy_Kind {
    // Given to Unit_AI_State::Init for enemy units only; player units pass a fixed value instead.
    Unit_Config_Id unit;
    // Stored as a uint8_t in the unit's weapon state; NONE for the kinds listed without a weapon.
    Weapon_Config_Id weapon;
    // Adds the kind's AI record; one Add_Kind_Record instantiation per record type lets the table
    // hold them as plain function pointers.
    void (*add_record)(Game_Simulation& simulation, Entity_Handle unit);
};
template <typename Record>
void Add_Kind_Record(Game_Simulation& simulation, Entity_Handle unit) {
    simulation.components.Get<Record>().Add_Component(unit);
}
const Enemy_Kind SWORDSMEN = {Unit_Config_Id::unit_skellington_melee, Weapon_Config_Id::skellington_melee,
                              &Add_Kind_Record<Component_Unit_AI_Basic_Melee>};
const Enemy_Kind MIXED_KINDS[] = {
    SWORDSMEN,
    {Unit_Config_Id::unit_skellington_archer, Weapon_Config_Id::skellington_archer, &Add_Kind_Record<Component_Unit_AI_Basic_Archer>},
    {Unit_Config_Id::unit_skellington_dog, Weapon_Config_Id::skeledog_melee, &Add_Kind_Record<Component_Unit_AI_Skellington_Dog>},
    {Unit_Config_Id::unit_bombshroom, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Bombshroom>},
    {Unit_Config_Id::unit_rollerball, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Rollerball>},
    {Unit_Config_Id::unit_bulletorama, Weapon_Config_Id::bulletorama, &Add_Kind_Record<Component_Unit_AI_Bulletorama>},
    {Unit_Config_Id::unit_robo_chaser, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Robo_Chaser>},
    {Unit_Config_Id::unit_robo_electro, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Robo_Electro>},
    {Unit_Config_Id::unit_robo_bomber, Weapon_Config_Id::robo_bomber, &Add_Kind_Record<Component_Unit_AI_Robo_Bomber>},
    {Unit_Config_Id::unit_skellington_mage, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Skellington_Mage>},
    {Unit_Config_Id::unit_ninja, Weapon_Config_Id::NONE, &Add_Kind_Record<Component_Unit_AI_Ninja>},
    {Unit_Config_Id::unit_witch, Weapon_Config_Id::witch_missile_barrage, &Add_Kind_Record<Component_Unit_AI_Witch>},
    {Unit_Config_Id::unit_skellington_captain_melee, Weapon_Config_Id::skellington_captain_melee,
     &Add_Kind_Record<Component_Unit_AI_Captain_Melee>},
};
// Groups of each kind at most, so every kind stays within its storage.
const int32_t MIXED_KIND_GROUP_LIMIT[] = {1000, 1000, 60, 30, 30, 30, 30, 14, 14, 6, 2, 2, 4};
// Keeps the limits and the kinds the same length, so a kind added without a limit fails to
// compile.
static_assert(sizeof(MIXED_KIND_GROUP_LIMIT) / sizeof(MIXED_KIND_GROUP_LIMIT[0]) ==
              sizeof(MIXED_KINDS) / sizeof(MIXED_KINDS[0]));

// Creates one unit at `at` with 100 health, and with its body and its own sensor both of size 0.2.
// A player unit always gets the basic melee record and the soldier melee weapon, whatever `kind`
// says; only enemy units take the kind's record, unit config and weapon.
Entity_Handle Add_Unit(Game_Simulation& simulation, glm::vec3 at, Owner_Type owner, const Enemy_Kind& kind) {
    const bool player = owner == Owner_Type::player;
    const Entity_Handle unit = simulation.entities->Create();
    simulation.components.Get<Component_Entity_Type>().Add_Component(unit)->type = player ? 85 : 89;
    simulation.components.Get<Component_Position>().Add_Component(unit)->position = at;
    Component_Physics_Body* body = simulation.components.Get<Component_Physics_Body>().Add_Component(unit);
    body->kind_and_shape = Physics_Kind_And_Shape(int32_t(Collider_Type::ct_grunt), PHYSICS_SHAPE_CIRCLE);
    body->size = 0.2f;
    Component_Health* health = simulation.components.Get<Component_Health>().Add_Component(unit);
    health->health = health->max_health = 100.0f;
    simulation.components.Get<Component_Owner>().Add_Component(unit)->owner = int32_t(owner);
    Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Add_Component(unit);
    sensor->category = Sensor_Kind_Table_Get(owner);
    sensor->size = 0.2f;
    simulation.components.Get<Component_Unit_Flags>().Add_Component(unit);
    simulation.components.Get<Component_Unit_Timers>().Add_Component(unit);
    simulation.components.Get<Component_Frame_Hits>().Add_Component(unit);
    simulation.components.Get<Component_Stun>().Add_Component(unit);
    simulation.components.Get<Component_Rage_State>().Add_Component(unit)->rage = 255;
    if (player)
        simulation.components.Get<Component_Unit_AI_Basic_Melee>().Add_Component(unit);
    else
        kind.add_record(simulation, unit);
    Unit_AI_State* state = simulation.components.Get<Unit_AI_State>().Add_Component(unit);
    Unit_AI_State::Init(*state, player ? 2 : int32_t(kind.unit), glm::vec2(at), false);
    state->weapon.weapon_id = uint8_t(player ? Weapon_Config_Id::soldier_melee : kind.weapon);
    return unit;
}

// Creates a group entity with a march target, targeting, a detection sensor and an entry in
// `tracker`'s Group_Tracker, then fills it with GROUP_SIZE units. The group config depends only on
// the owner, never on `kind`. `tracker` must already carry a Group_Tracker, as Populate_Armies
// ensures.
Entity_Handle Add_Group(Game_Simulation& simulation, Entity_Handle tracker, glm::vec2 at, Owner_Type owner,
                        const Enemy_Kind& kind = SWORDSMEN) {
    const bool player = owner == Owner_Type::player;
    const Entity_Handle group = simulation.entities->Create();
    simulation.components.Get<Component_Position>().Add_Component(group)->position = glm::vec3(at, 0.0f);
    Unit_Group* record = simulation.components.Get<Unit_Group>().Add_Component(group);
    record->config = int32_t(player ? Group_Spawn_Config_Id::player_soldier_melee
                                    : Group_Spawn_Config_Id::tier_1_skellington_melee);
    record->tracker = tracker;
    // The enemy marches on the player's side; the player's holds the middle.
    simulation.components.Get<Unit_Group_Target>().Add_Component(group)->target =
        player ? glm::vec2(30.0f, at.y) : glm::vec2(10.0f, at.y);
    Unit_Group_Targeting* targeting = simulation.components.Get<Unit_Group_Targeting>().Add_Component(group);
    // At most three attackers from this group per target, within a distance of 8; the sensor below
    // reaches 6.
    targeting->max_per_target = 3;
    targeting->max_distance = 8.0f;
    // The detection sensor lives on its own entity, linked to the group by Set_Parent and listed
    // in the targeting's sensor_carriers.
    const Entity_Handle eyes = simulation.entities->Create();
    simulation.entities->Set_Parent(group, eyes);
    Component_Sensor* sensor = simulation.components.Get<Component_Sensor>().Add_Component(eyes);
    sensor->category = Sensor_Resolve_Category(owner, Sensor_Type::st_DETECT_OPPONENT_UNITS);
    sensor->size = 6.0f;
    targeting->sensor_carriers.Push(eyes);
    Group_Tracker_Entry entry;
    std::memset(static_cast<void*>(&entry), 0, sizeof(entry));  // hashed whole, padding included
    entry.group = group;
    entry.target = ENTITY_NONE;
    simulation.components.Get<Group_Tracker>().Get_Component(tracker).groups.Push(entry);
    // Member i stands at column i % 4 and row i / 4, 0.4 apart: member 6 is at (at.x + 0.8, at.y +
    // 0.4), and the block spans 1.2 x 1.2.
    for (int32_t i = 0; i < GROUP_SIZE; ++i) {
        const glm::vec3 where(at.x + 0.4f * float(i % 4), at.y + 0.4f * float(i / 4), 0.0f);
        Unit_Group_Add_Member(simulation, group, glm::vec2(0.0f), Add_Unit(simulation, where, owner, kind));
    }
    // The formation is rebuilt once, after all sixteen members have joined with zero offsets.
    Unit_Group_Rebuild_Formation(simulation, group);
    return group;
}

// Adds one arrow for a side picked by the generator's low bit. It starts at least one unit inside
// the level's edges and 0.5 up, flies at horizontal speed 6 in a random direction and rises at 4
// to 9. Its config, damage action and owner all follow the side.
void Add_Arrow(Game_Simulation& simulation, Random_Generator& random, float width, float height) {
    const bool player = (random.Next() & 1u) != 0;
    const Entity_Handle shot = simulation.entities->Create();
    const glm::vec3 at(random.Range(1.0f, width - 1.0f), random.Range(1.0f, height - 1.0f), 0.5f);
    simulation.components.Get<Component_Position>().Add_Component(shot)->position = at;
    Component_Projectile_Air* arrow = simulation.components.Get<Component_Projectile_Air>().Add_Component(shot);
    arrow->config =
        int32_t(player ? Projectile_Air_Config_Id::basic_arrow_player : Projectile_Air_Config_Id::basic_arrow_enemy);
    arrow->action =
        int32_t(player ? Damage_Action_Config_Id::soldier_archer : Damage_Action_Config_Id::skellington_archer);
    arrow->owner = int32_t(player ? Owner_Type::player : Owner_Type::enemy);
    const float angle = random.Range(0.0f, 6.2831853f);
    arrow->velocity = glm::vec2(std::cos(angle) * 6.0f, std::sin(angle) * 6.0f);
    arrow->vertical_speed = random.Range(4.0f, 9.0f);
}

void Populate_Armies(Sim_Harness& harness, int32_t units, int32_t projectiles, bool mixed) {
    // Groups made so far of each mixed kind, counted across the whole enemy side.
    int32_t made[sizeof(MIXED_KINDS) / sizeof(MIXED_KINDS[0])] = {};
    Game_Simulation& simulation = harness.Simulation();
    const float height = float(simulation.parameters->generated_level->height);
    const int32_t groups_per_side = units / (2 * GROUP_SIZE);
    const int32_t rows = int32_t(std::ceil(std::sqrt(float(groups_per_side))));
    for (const Owner_Type owner : {Owner_Type::player, Owner_Type::enemy}) {
        const Entity_Handle tracker = simulation.entities->Create();
        simulation.components.Get<Group_Tracker>().Add_Component(tracker);
        if (owner == Owner_Type::enemy) simulation.components.Get<Component_Enemy_Army_Tag>().Add_Component(tracker);
        const float x0 = owner == Owner_Type::player ? 2.0f : 33.0f;
        for (int32_t g = 0; g < groups_per_side; ++g) {
            const glm::vec2 at(x0 + 2.6f * float(g % rows), 2.0f + (height - 4.0f) * float(g / rows) / float(rows));
            // The enemy's groups take the kinds in turn, each up to its limit.
            const Enemy_Kind* kind = &SWORDSMEN;
            if (mixed && owner == Owner_Type::enemy) {
                // Group g takes kind g % 13, and a kind at its limit sends the group to kind 0,
                // the swordsmen. Once 60 dog groups exist, every later group with g % 13 == 2
                // becomes a swordsman group.
                int32_t k = g % int32_t(sizeof(MIXED_KINDS) / sizeof(MIXED_KINDS[0]));
                while (made[k] >= MIXED_KIND_GROUP_LIMIT[k]) k = 0;
                ++made[k];
                kind = &MIXED_KINDS[k];
            }
            Add_Group(simulation, tracker, at, owner, *kind);
        }
    }
    // Arrows already flying count toward `projectiles`, so this tops up rather than adds that
    // many.
    Top_Up_Arrows(harness, projectiles);
}
}  // namespace

// Adds arrows while fewer than `count` Component_Projectile_Air records exist, arrows already in
// flight included, so a `count` at or below that number adds none. It also stops once live
// entities reach ENTITY_CAPACITY - 512.
void Top_Up_Arrows(Sim_Harness& harness, int32_t count) {
    Game_Simulation& simulation = harness.Simulation();
    Random_Generator& random = *simulation.random;
    const float width = float(simulation.parameters->generated_level->width);
    const float height = float(simulation.parameters->generated_level->height);
    while (int32_t(simulation.components.Get<Component_Projectile_Air>().Count()) < count &&
           simulation.entities->Alive_Count() < int32_t(ENTITY_CAPACITY) - 512)
        Add_Arrow(simulation, random, width, height);
}

void Populate_Fighting_Armies(Sim_Harness& harness, int32_t units, int32_t projectiles) {
    Populate_Armies(harness, units, projectiles, false);
}
void Populate_Mixed_Armies(Sim_Harness& harness, int32_t units, int32_t projectiles) {
    Populate_Armies(harness, units, projectiles, true);
}

// For each minion kind, sets its capacity field in the statistics through the table's
// pointer-to-member, then spawns `per_kind` followers of that kind's group at the hero's position.
void Give_Hero_Army(Sim_Harness& harness, int32_t per_kind) {
    Game_Simulation& simulation = harness.Simulation();
    const Entity_Handle hero = Level_Manager::Get_Hero_Handle(simulation);
    const glm::vec2 at(Level_Manager::Get_Hero_Position(simulation));
    Game_Statistics& statistics = *simulation.Status().stats;
    for (const Minion_Kind& kind : MINION_KIND_TABLE) {
        statistics.*kind.capacity = per_kind;
        Spawn_Hero_Followers(simulation, kind.group, hero, per_kind, at, 2);
    }
    statistics.hero_max_spirit = 1000;
    statistics.current_spirit = 1000;
}
