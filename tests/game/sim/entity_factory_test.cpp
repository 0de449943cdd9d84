// The entity factory: which components each kind of entity is born with, their
// first values, and how bad configuration ids, short lists and full tables are
// refused without touching anything past them.
#include "engine/core/random.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/spawn_queue.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Configuration the table needs beyond the defaults: a prop with everything
// switched on, a one-tile rock, loot with and without lights, a damage area with
// a fan of three sensors and one with a single sensor ahead.
const char* const FACTORY_TWEAKS = R"({
  "Prop_Entity_Config": {
    "tree_medium": {"sprite_options": ["id_objects_rock_1", "id_objects_rock_1"], "highlight_sprite": true,
                    "random_sprite_mirroring": true, "shadow_id": "basic_dude", "collider_size": 0.8,
                    "point_light_shadow_size": 0.6, "sensor_type_base": "st_base_player_building",
                    "full_health": 30, "damage_resist_level": 2, "wind_strength": 0.4,
                    "damage_av_cfg": "tree_green", "ground_snap_config": "snap_default",
                    "idle_particle_emitters": ["grass_fire_fire", "grass_fire_smoke"], "idle_light": "lantern_blue"},
    "rock": {"collider_is_one_tile": true, "sensor_type_base": "st_base_player_building"},
    "bush": {"sprite_options": []},
    "invisible_collision_block": {"sprite_options": ["id_NONE"], "collider_is_one_tile": true}
  },
  "Portal_Level_Exit_Config": {
    "meta": {"prop_light_a": "portal_level_exit_a", "prop_light_b": "portal_level_exit_b"}
  },
  "Prop_Light_Config": {
    "lantern_blue": {"has_behaviour": true, "color": {"x": 0.2, "y": 0.4, "z": 1.0}, "radius": 4.0}
  },
  "Loot_Config": {
    "loot_default": {"sprite_ids": ["id_objects_rock_1", "id_objects_rock_1"],
                     "light_ids": ["lantern_blue", "lantern_blue"], "pfx_idle": "grass_fire_smoke"},
    "loot_banana": {"sprite_ids": ["id_objects_rock_1"]},
    "loot_meat": {"sprite_ids": ["id_objects_rock_1", "id_objects_rock_1"], "light_ids": ["lantern_blue"]},
    "loot_epic": {"sprite_ids": ["id_objects_rock_1"], "is_epic": true, "epic_collision_size": 1.2},
    "loot_diamond": {}
  },
  "Damage_Action_Config": {
    "hero_axe_basic_quick_1": {"damage_sensor_id": "default_melee"},
    "hero_axe_basic_quick_last": {"damage_sensor_id": "default_projectile"},
    "hero_axe_golden_quick_1": {"damage_sensor_id": "default_environment_detector_1_tile"},
    "hero_powerup_ball_of_death": {"damage_sensor_id": "default_projectile"}
  },
  "Damage_Sensor_Config": {
    "default_melee": {"count": 3, "angle_spacing": 0.5, "center_distance": 2.0, "size": 1.0},
    "default_projectile": {"count": 1, "center_distance": 1.5, "size": 0.8},
    "default_environment_detector_1_tile": {"count": 40, "size": 0.5}
  }
})";


// Lists an entity's component type names in the order Types_Of returns the types, looking each one
// up in COMPONENT_TYPES so that a failure prints readable names.
std::vector<std::string> Names_Of(Spawn_World& world, Entity_Handle entity) {
    std::vector<std::string> names;
    for (const int32_t type : world.Types_Of(entity)) names.push_back(COMPONENT_TYPES[type].name);
    return names;
}

// One row of the kind table: a label, the entity type, an optional payload writer (null sends the
// bare request), the exact component list expected and the child count. The label also serves as
// the key the full-storage test uses to find a row.
struct Factory_Case {
    const char* what;
    int32_t type;
    std::function<void(Spawn_Request&)> payload;
    std::vector<std::string> components;  // catalogue order
    int32_t children;
};

// Builds a damage area payload owned by the player for the given action, facing +x unless told
// otherwise; no other field of the payload is set.
Damage_Area_Payload Area(Damage_Action_Config_Id action, glm::vec2 direction = {1.0f, 0.0f}) {
    Damage_Area_Payload payload;
    payload.owner = Owner_Type::player;
    payload.action = action;
    payload.direction = direction;
    return payload;
}

// The table is built on the first call and returned by reference, so the pointers the full-storage
// test keeps into it stay valid.
const std::vector<Factory_Case>& Factory_Cases() {
    static const std::vector<Factory_Case> cases = {
        {"generic spawner marker", Entity_Type::et_spawner_generic, nullptr, {"Component_Entity_Type"}, 0},
        {"type past the last", 235, nullptr, {"Component_Entity_Type"}, 0},
        {"no type", -1, nullptr, {"Component_Entity_Type"}, 0},
        {"full prop",
         Entity_Type::et_tree_medium,
         nullptr,
         {"Component_Position", "Component_Physics_Body", "Component_Sensor", "Component_Entity_Type",
          "Component_Sprite", "Component_Wind_Sway", "Component_Sprite_Tint", "Component_Point_Light_Shadow",
          "Component_Ambient_Shadow", "Component_Particle_Emitter_Set", "Component_Ground_Snap", "Component_Prop",
          "Component_Health", "Component_Damage_Resistance", "Component_Damage_Audiovisual"},
         1},
        {"one-tile rock",
         Entity_Type::et_rock,
         nullptr,
         {"Component_Position", "Component_Physics_Body", "Component_Sensor", "Component_Entity_Type",
          "Component_Sprite", "Component_Sprite_Tint", "Component_Tile_Collider"},
         0},
        {"prop without pictures", Entity_Type::et_bush, nullptr, {"Component_Position", "Component_Entity_Type"}, 0},
        // Its only picture is none: a blocker that is there and not seen.
        {"invisible blocker",
         Entity_Type::et_invisible_collision_block,
         nullptr,
         {"Component_Position", "Component_Physics_Body", "Component_Entity_Type", "Component_Tile_Collider"},
         0},
        {"prop light",
         Entity_Type::et_prop_light,
         [](Spawn_Request& r) { r.Set_Prop_Light_Params({Prop_Light_Config_Id::lantern_blue}); },
         {"Component_Position", "Component_Entity_Type", "Component_Light", "Component_Ground_Snap",
          "Component_Prop_Light_Behaviour"},
         0},
        {"particle emitter",
         Entity_Type::et_particle_emitter,
         [](Spawn_Request& r) { r.Set_Particle_Emitter_Params({Particle_Emission_Config_Id(3), 9, {0, 1, 2}}); },
         {"Component_Position", "Component_Entity_Type", "Component_Particle_Emitter"},
         0},
        {"emitter set",
         Entity_Type::et_particle_emitter_multi,
         [](Spawn_Request& r) {
             // Only the first of the set's config slots is filled; the rest keep their defaults.
             Particle_Emitter_Multi_Params p;
             p.configs[0] = Particle_Emission_Config_Id(3);
             r.Set_Particle_Emitter_Multi_Params(p);
         },
         {"Component_Position", "Component_Entity_Type", "Component_Particle_Emitter_Set"},
         0},
        {"shockwave",
         Entity_Type::et_shockwave_effect,
         [](Spawn_Request& r) { r.Set_Shockwave_Params({Particle_Shockwave_Config_Id(0)}); },
         {"Component_Position", "Component_Entity_Type", "Component_Shockwave"},
         0},
        {"light flash",
         Entity_Type::et_light_effect,
         [](Spawn_Request& r) { r.Set_Light_Effect_Params({Light_Effect_Config_Id(0), 4}); },
         {"Component_Position", "Component_Entity_Type", "Component_Light", "Component_Light_Effect"},
         0},
        {"lightning",
         Entity_Type::et_lightning_effect,
         [](Spawn_Request& r) { r.Set_Lightning_Effect_Params({Lightning_Effect_Config_Id(0), {1, 2, 3}, {4, 5, 6}}); },
         {"Component_Entity_Type", "Component_Lightning_Effect"},
         0},
        {"ambient lighting",
         Entity_Type::et_ambient_lighting_effect,
         [](Spawn_Request& r) { r.Set_Ambient_Lighting_Effect_Params({Ambient_Lighting_Effect_Config_Id(0)}); },
         {"Component_Entity_Type", "Component_Ambient_Lighting_Effect"},
         0},
        {"impact warning",
         Entity_Type::et_impact_warning_effect,
         [](Spawn_Request& r) { r.Set_Impact_Warning_Params({Impact_Warning_Effect_Config_Id(0), 0.5f, 1.25f}); },
         {"Component_Position", "Component_Entity_Type", "Component_Overlay_Sprite", "Component_Light",
          "Component_Impact_Warning"},
         0},
        {"direction warning",
         Entity_Type::et_direction_warning_effect,
         [](Spawn_Request& r) { r.Set_Direction_Warning_Params({Direction_Warning_Effect_Config_Id(0), {0, 2}, 0.1f}); },
         {"Component_Position", "Component_Entity_Type", "Component_Ground_Sprite", "Component_Overlay_Sprite",
          "Component_Direction_Warning"},
         0},
        {"ground splat circle",
         Entity_Type::et_ground_splat_circle_effect,
         [](Spawn_Request& r) { r.Set_Ground_Splat_Circle_Params({Ground_Splat_Circle_Effect_Config_Id(0), 1, 2}); },
         {"Component_Position", "Component_Entity_Type", "Component_Splat_Circle",
          "Component_Ground_Splat_Circle_Effect"},
         0},
        {"time delay",
         Entity_Type::et_time_delay_effect,
         [](Spawn_Request& r) { r.Set_Time_Delay_Params({Time_Delay_Config_Id(0)}); },
         {"Component_Entity_Type", "Component_Time_Delay"},
         0},
        {"camera shake",
         Entity_Type::et_camera_shake_effect,
         [](Spawn_Request& r) { r.Set_Camera_Shake_Params({Camera_Shake_Config_Id(0)}); },
         {"Component_Entity_Type", "Component_Camera_Shake"},
         0},
        {"swipe",
         Entity_Type::et_swipe_animation,
         [](Spawn_Request& r) { r.Set_Swipe_Animation_Params({Swipe_Animation_Config_Id(0), 0.5f, 1, 0, 7}); },
         {"Component_Position", "Component_Entity_Type", "Component_Swipe_Animation"},
         0},
        {"light column",
         Entity_Type::et_light_column,
         [](Spawn_Request& r) { r.Set_Light_Column_Params({Light_Column_Config_Id(0)}); },
         {"Component_Position", "Component_Entity_Type", "Component_Light_Column"},
         0},
        {"ribbon",
         Entity_Type::et_ribbon,
         [](Spawn_Request& r) { r.Set_Ribbon_Params({Ribbon_Config_Id::spirit}); },
         {"Component_Entity_Type", "Component_Ribbon"},
         0},
        {"butterfly",
         Entity_Type::et_butterfly,
         nullptr,
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Sprite_Frame_Loop",
          "Component_Sprite_Tint", "Component_Butterfly"},
         0},
        {"corpse",
         Entity_Type::et_corpse,
         [](Spawn_Request& r) { r.Set_Corpse_Params({12, Ambient_Shadow_Config_Id(0), 0.3f, 1, {}}); },
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Sprite_Tint",
          "Component_Point_Light_Shadow", "Component_Ambient_Shadow", "Component_Corpse", "Component_Ground_Snap"},
         0},
        {"meteorite with a wave",
         Entity_Type::et_meteorite,
         [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(0), 2, 5}); },
         {"Component_Position", "Component_Entity_Type", "Component_Wave_Tally", "Component_Sprite",
          "Component_Meteorite"},
         0},
        {"speech balloon",
         Entity_Type::et_speech_balloon,
         [](Spawn_Request& r) { r.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(0), -1, 2.0f}); },
         {"Component_Position", "Component_Entity_Type", "Component_Speech_Balloon"},
         0},
        {"point light test",
         Entity_Type::et_point_light_test,
         nullptr,
         {"Component_Position", "Component_Entity_Type", "Component_Light"},
         0},
        {"calibration base",
         Entity_Type::et_grid_calibrator_base,
         nullptr,
         {"Component_Position", "Component_Entity_Type", "Component_Sprite"},
         0},
        {"calibration cube",
         Entity_Type::et_grid_calibrator_cube,
         nullptr,
         {"Component_Position", "Component_Entity_Type", "Component_Sprite"},
         2},
        {"loot with lights",
         Entity_Type::et_loot,
         [](Spawn_Request& r) { r.Set_Loot_Params({Loot_Config_Id::loot_default, 2.0f, 0.5f, 1, {}}); },
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Sprite_Tint",
          "Component_Particle_Emitter", "Component_Loot"},
         1},
        {"epic loot",
         Entity_Type::et_loot,
         [](Spawn_Request& r) { r.Set_Loot_Params({Loot_Config_Id::loot_epic, 0.0f, 0.0f, 1, {}}); },
         {"Component_Position", "Component_Physics_Body", "Component_Entity_Type", "Component_Sprite",
          "Component_Sprite_Tint", "Component_Loot"},
         0},
        {"loot box",
         Entity_Type::et_loot_box,
         nullptr,
         {"Component_Position", "Component_Physics_Body", "Component_Sensor", "Component_Entity_Type",
          "Component_Sprite", "Component_Sprite_Tint", "Component_Point_Light_Shadow", "Component_Ambient_Shadow",
          "Component_Loot_Box", "Component_Health", "Component_Damage_Audiovisual"},
         0},
        {"spirit",
         Entity_Type::et_spirit,
         [](Spawn_Request& r) { r.Set_Spirit_Params({3}); },
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Light", "Component_Spirit"},
         0},
        {"gift",
         Entity_Type::et_gift,
         [](Spawn_Request& r) { r.Set_Gift_Params({Power_Up_Config_Id(0)}); },
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Sprite_Tint",
          "Component_Ambient_Shadow", "Component_Gift"},
         0},
        {"level exit portal",
         Entity_Type::et_portal_level_exit,
         [](Spawn_Request& r) { r.Set_Portal_Level_Exit_Params({Portal_Level_Exit_Config_Id(0)}); },
         {"Component_Position", "Component_Entity_Type", "Component_Looping_Sound", "Component_Ground_Snap",
          "Component_Portal_Level_Exit"},
         0},
        {"portal chunk",
         Entity_Type::et_portal_chunk,
         nullptr,
         {"Component_Position", "Component_Entity_Type", "Component_Sprite", "Component_Sprite_Tint"},
         0},
        {"sign",
         Entity_Type::et_sign,
         nullptr,
         {"Component_Position", "Component_Physics_Body", "Component_Sensor", "Component_Entity_Type",
          "Component_Sprite", "Component_Sprite_Tint", "Component_Point_Light_Shadow", "Component_Ambient_Shadow",
          "Component_Sign", "Component_Health", "Component_Damage_Audiovisual"},
         0},
        {"ball of death",
         Entity_Type::et_hero_ball_of_death,
         [](Spawn_Request& r) { r.Set_Hero_Ball_Of_Death_Params({}); },
         {"Component_Position", "Component_Sensor", "Component_Entity_Type", "Component_Sprite",
          "Component_Sprite_Tint", "Component_Point_Light_Shadow", "Component_Hero_Ball_Of_Death",
          "Component_Damage_Area", "Component_Damage_Hit_List"},
         0},
        {"damage area fan",
         Entity_Type::et_damage_area,
         [](Spawn_Request& r) { r.Set_Damage_Area_Params(Area(Damage_Action_Config_Id::hero_axe_basic_quick_1)); },
         {"Component_Position", "Component_Entity_Type", "Component_Damage_Area"},
         3},
        {"grass fire",
         Entity_Type::et_grass_fire,
         [](Spawn_Request& r) { r.Set_Grass_Fire_Params({1, 4.0f, 0.5f}); },
         {"Component_Position", "Component_Entity_Type", "Component_Particle_Emitter_Set", "Component_Grass_Fire"},
         0},
        {"spread fire area",
         Entity_Type::et_spread_fire_area,
         [](Spawn_Request& r) { r.Set_Spread_Fire_Area_Params({1, 7}); },
         {"Component_Position", "Component_Entity_Type", "Component_Spread_Fire_Area"},
         0},
    };
    return cases;
}

// Every test starts from a world with FACTORY_TWEAKS, and animations are given six frames before
// any build, which keeps the butterfly's frame below 6.
struct Entity_Factory_Test : testing::Test {
    Spawn_World world{FACTORY_TWEAKS};
    void SetUp() override { world.Give_Animations_Frames(6); }

    Entity_Handle Build(int32_t type, const std::function<void(Spawn_Request&)>& payload = nullptr,
                        glm::vec3 position = glm::vec3(10.0f, 12.0f, 1.0f)) {
        // Requests default to (10, 12, 1); the damage area test measures its sensor offsets from
        // this point.
        Spawn_Request request = Make_Request(type, position);
        if (payload) payload(request);
        // Runs the factory on the request at once rather than waiting for a flush, so the
        // components are there when Build returns.
        return world.Build(request);
    }
};

// Every row is built in the same world. It must come out alive, with exactly its component list in
// catalogue order and its child count, and must log no factory line. The row is then destroyed
// with its children so the next one starts clean.
TEST_F(Entity_Factory_Test, EachKindIsBornWithItsComponentsAndChildrenAndNothingIsRefused) {
    for (const Factory_Case& c : Factory_Cases()) {
        SCOPED_TRACE(c.what);
        Log_Capture log;
        const Entity_Handle entity = Build(c.type, c.payload);
        ASSERT_TRUE(world.Alive(entity));
        EXPECT_EQ(Names_Of(world, entity), c.components);
        EXPECT_EQ(int32_t(world.Children(entity).size()), c.children);
        ASSERT_NE(world.Get<Component_Entity_Type>(entity), nullptr);
        EXPECT_EQ(world.Get<Component_Entity_Type>(entity)->type, c.type);
        // On failure, the first captured log line is printed to show what the factory complained
        // about.
        EXPECT_EQ(log.Count("Create_Entity_From_Request"), 0) << (log.Lines().empty() ? "" : log.Lines()[0]);
        // Every kind can be destroyed whole, so the next one starts from an empty world.
        world.sim->spawn_queue->Post_Destroy(entity);
        // Children are read before the flush, while the parent still lists them.
        for (const Entity_Handle child : world.Children(entity)) world.sim->spawn_queue->Post_Destroy(child);
        world.Flush();
        // Only the parent's death is asserted here.
        EXPECT_FALSE(world.Alive(entity));
    }
}

// The tree row turns every prop option on, so one build shows how each config value maps onto its
// record.
TEST_F(Entity_Factory_Test, APropTakesItsValuesFromItsConfiguration) {
    const Entity_Handle tree = Build(Entity_Type::et_tree_medium);
    const Component_Sprite* sprite = world.Get<Component_Sprite>(tree);
    ASSERT_NE(sprite, nullptr);
    // random_sprite_mirroring leaves the scale at plus or minus 1 depending on the draw, so either
    // value is accepted.
    EXPECT_TRUE(sprite->horizontal_scale == 1.0f || sprite->horizontal_scale == -1.0f);
    EXPECT_EQ(world.Get<Component_Sprite_Tint>(tree)->highlight, 1);
    // The shadow size of 0.3 is half the configured 0.6. The body and sensor are each 0.4, half
    // the 0.8 collider size.
    EXPECT_FLOAT_EQ(world.Get<Component_Point_Light_Shadow>(tree)->size, 0.3f);
    EXPECT_FLOAT_EQ(world.Get<Component_Wind_Sway>(tree)->strength, 0.4f);
    EXPECT_FLOAT_EQ(world.Get<Component_Physics_Body>(tree)->size, 0.4f);
    EXPECT_EQ(world.Get<Component_Physics_Body>(tree)->kind_and_shape, 10);
    EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(tree)->size, 0.4f);
    EXPECT_FLOAT_EQ(world.Get<Component_Health>(tree)->health, 30.0f);
    EXPECT_EQ(world.Get<Component_Damage_Resistance>(tree)->flags, 0x09u | 0x12u);
    const Component_Particle_Emitter_Set* set = world.Get<Component_Particle_Emitter_Set>(tree);
    // Both idle emitters from the config, in list order.
    ASSERT_EQ(set->emitters.count, 2);
    EXPECT_EQ(set->emitters[0].config, int32_t(Particle_Emission_Config_Id::grass_fire_fire));
    EXPECT_EQ(set->emitters[1].config, int32_t(Particle_Emission_Config_Id::grass_fire_smoke));

    // The idle light hangs under the prop, raised and already at full strength.
    const std::vector<Entity_Handle> children = world.Children(tree);
    // The one child is the idle light, with the 4.0 radius of lantern_blue.
    ASSERT_EQ(children.size(), 1u);
    const Component_Light* light = world.Get<Component_Light>(children[0]);
    ASSERT_NE(light, nullptr);
    EXPECT_FLOAT_EQ(light->radius, 4.0f);
    // The prop is built at z 1 and its light child sits at z 1.5.
    EXPECT_FLOAT_EQ(world.Get<Component_Position>(children[0])->position.z, 1.5f);
    const Component_Prop_Light_Behaviour* behaviour = world.Get<Component_Prop_Light_Behaviour>(children[0]);
    ASSERT_NE(behaviour, nullptr);
    // The light's behaviour starts at full intensity with no blend, so it does not fade in.
    EXPECT_FLOAT_EQ(behaviour->intensity.Value(), 1.0f);
    EXPECT_FLOAT_EQ(behaviour->blend_duration, 0.0f);
}

// Position (7.9, 3.2) falls in cell (7, 3), with the fractions dropped. The one-tile rock's body
// has shape value 26 rather than the tree's 10, and its sensor has shape 1 and size 0.51.
TEST_F(Entity_Factory_Test, AOneTilePropHoldsItsCellAndASquareSensorAndOffTheGridBlocksNone) {
    const Entity_Handle rock = Build(Entity_Type::et_rock, nullptr, glm::vec3(7.9f, 3.2f, 0.0f));
    const Component_Tile_Collider* tile = world.Get<Component_Tile_Collider>(rock);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->x, 7);
    EXPECT_EQ(tile->y, 3);
    EXPECT_EQ(world.Get<Component_Physics_Body>(rock)->kind_and_shape, 26);
    EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(rock)->size, 0.51f);
    EXPECT_EQ(world.Get<Component_Sensor>(rock)->shape, 1);

    // 257 would wrap onto cell 1 as a byte.
    for (const glm::vec3 at : {glm::vec3(257.0f, 3.0f, 0.0f), glm::vec3(-1.5f, 3.0f, 0.0f)}) {
        Log_Capture log;
        // Both off-grid points, one past the far edge and one negative, still build the rock, but
        // without a tile collider, and each logs a line.
        const Entity_Handle off = Build(Entity_Type::et_rock, nullptr, at);
        EXPECT_EQ(world.Get<Component_Tile_Collider>(off), nullptr);
        EXPECT_TRUE(log.Contains("off the level's grid"));
    }
}

TEST_F(Entity_Factory_Test, APropWithoutPicturesDrawsNoRandomValue) {
    *world.sim->random = Random_Generator(77);
    Build(Entity_Type::et_bush);
    // The bush's empty sprite list means no picture draw. After re-seeding with 77, the next value
    // still matches a fresh generator's first, so the build took none.
    const uint32_t after_bush = world.sim->random->Next();
    Random_Generator fresh(77);
    EXPECT_EQ(fresh.Next(), after_bush);
}

// The first sensor goes on the entity itself, and the call returns that entity. The second is put
// on a child entity, and destroying the parent removes the child in the same flush.
TEST_F(Entity_Factory_Test, ASecondSensorGoesOnAChildThatDiesWithTheParent) {
    const Entity_Handle parent = Build(Entity_Type::et_spawner_generic);
    EXPECT_EQ(Add_Sensor(*world.sim, parent, 3, 0, 0.5f), parent);
    const Entity_Handle child = Add_Sensor(*world.sim, parent, 4, 1, 0.7f);
    ASSERT_NE(child, parent);
    ASSERT_TRUE(world.Alive(child));
    EXPECT_EQ(world.Get<Component_Sensor>(child)->category, 4);
    // The parent's own sensor keeps category 3.
    EXPECT_EQ(world.Get<Component_Sensor>(parent)->category, 3);
    world.sim->spawn_queue->Post_Destroy(parent);
    world.Flush();
    EXPECT_FALSE(world.Alive(child));
}

// Machine 0 is accepted. The sprite checks run only if a sprite was added, since that depends on
// the machine. Bad machine ids above and below the table are refused, each logging once and adding
// no machine record.
TEST_F(Entity_Factory_Test, AnAnimatedVisualWithoutSkeletonWaitsForTheAnimatorAndABadMachineIsRefused) {
    const Entity_Handle entity = Build(Entity_Type::et_spawner_generic);
    EXPECT_TRUE(Add_Animated_Visual(*world.sim, entity, Animation_SM(0), false, Ambient_Shadow_Config_Id::NONE, 0.0f));
    // Whichever the first machine draws with, the entity has its machine record.
    EXPECT_NE(world.Get<Component_Animation_State_Machine>(entity), nullptr);
    if (const Component_Sprite* sprite = world.Get<Component_Sprite>(entity)) {
        // A sprite added for a visual without a skeleton starts at id 0xFFFF, alongside a sprite
        // animation record.
        EXPECT_EQ(sprite->sprite_id, 0xFFFF);
        EXPECT_NE(world.Get<Component_Sprite_Animation>(entity), nullptr);
    }
    const Entity_Handle other = Build(Entity_Type::et_spawner_generic);
    Log_Capture log;
    EXPECT_FALSE(Add_Animated_Visual(*world.sim, other, Animation_SM(100000), false, Ambient_Shadow_Config_Id::NONE,
                                     0.0f));
    EXPECT_FALSE(Add_Animated_Visual(*world.sim, other, Animation_SM(-5), false, Ambient_Shadow_Config_Id::NONE, 0.0f));
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_EQ(world.Get<Component_Animation_State_Machine>(other), nullptr);
}

// A static collider is built immediately and has no type record. A size of 2.0 gives a body of
// 1.0, the shape argument 10 keeps its low four bits with 16 added, and the point lands at z 0.
TEST_F(Entity_Factory_Test, AStaticColliderIsAStillBodyOfHalfItsSize) {
    const Entity_Handle collider = Create_Static_Collider_Immediately(*world.sim, glm::vec2(4.0f, 5.0f), 2.0f, 10);
    ASSERT_TRUE(world.Alive(collider));
    EXPECT_EQ(world.Get<Component_Physics_Body>(collider)->kind_and_shape, (10 & 15) | 16);
    EXPECT_FLOAT_EQ(world.Get<Component_Physics_Body>(collider)->size, 1.0f);
    EXPECT_EQ(world.Get<Component_Position>(collider)->position, glm::vec3(4.0f, 5.0f, 0.0f));
    EXPECT_EQ(world.Get<Component_Entity_Type>(collider), nullptr);

    // Create_Entity_Immediately builds from a request without going through the queue, so the
    // sprite is present at once.
    const Entity_Handle now = Create_Entity_Immediately(*world.sim, Make_Request(Entity_Type::et_portal_chunk));
    EXPECT_NE(world.Get<Component_Sprite>(now), nullptr);
}

// ---- Effects

TEST_F(Entity_Factory_Test, AnEmitterSetKeepsTheGivenIdsInOrder) {
    // Slots 0 and 2 are filled and slot 1 is left empty. The set packs the two ids into its first
    // two entries in order, and gives each the defaults: no sprite override, upward direction and
    // age 0.
    const Entity_Handle entity = Build(Entity_Type::et_particle_emitter_multi, [](Spawn_Request& r) {
        Particle_Emitter_Multi_Params p;
        p.configs[0] = Particle_Emission_Config_Id(3);
        p.configs[2] = Particle_Emission_Config_Id(5);
        r.Set_Particle_Emitter_Multi_Params(p);
    });
    const Component_Particle_Emitter_Set* set = world.Get<Component_Particle_Emitter_Set>(entity);
    ASSERT_EQ(set->emitters.count, 2);
    EXPECT_EQ(set->emitters[0].config, int32_t(Particle_Emission_Config_Id(3)));
    EXPECT_EQ(set->emitters[1].config, int32_t(Particle_Emission_Config_Id(5)));
    EXPECT_EQ(set->emitters[0].sprite_override, -1);
    EXPECT_EQ(set->emitters[0].direction, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_FLOAT_EQ(set->emitters[0].age, 0.0f);
}

TEST_F(Entity_Factory_Test, ACorpseShowsItsSpriteMirroredWhenAsked) {
    // Sprite id 0x10000 + 12 reads back as 12, so only the low 16 bits reach the sprite. The
    // mirror flag picks a scale of -1, and the record starts unfaded, undarkened, with a remove
    // timer of -999.
    for (const uint8_t mirror : {uint8_t(0), uint8_t(1)}) {
        const Entity_Handle corpse = Build(Entity_Type::et_corpse, [mirror](Spawn_Request& r) {
            r.Set_Corpse_Params({0x10000 + 12, Ambient_Shadow_Config_Id::NONE, 0.0f, mirror, {}});
        });
        EXPECT_EQ(world.Get<Component_Sprite>(corpse)->sprite_id, 12);
        EXPECT_FLOAT_EQ(world.Get<Component_Sprite>(corpse)->horizontal_scale, mirror ? -1.0f : 1.0f);
        const Component_Corpse& record = *world.Get<Component_Corpse>(corpse);
        EXPECT_FLOAT_EQ(record.remove_timer, -999.0f);
        EXPECT_FLOAT_EQ(record.fade, 1.0f);
        EXPECT_FLOAT_EQ(record.darken, 0.0f);
        EXPECT_FLOAT_EQ(record.age, 0.0f);
    }
}

TEST_F(Entity_Factory_Test, AMeteoriteMarksItsWaveAndTrailsARibbonOfItsOwn) {
    // Wave -1 gives no wave tally at all.
    const Entity_Handle no_wave =
        Build(Entity_Type::et_meteorite, [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(0), -1, 0}); });
    EXPECT_EQ(world.Get<Component_Wave_Tally>(no_wave), nullptr);

    // For wave 2 the tally carries the wave id and a unit count of 16. The trail ribbon is a
    // separate entity, not a child of the rock.
    const Entity_Handle wave =
        Build(Entity_Type::et_meteorite, [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(0), 2, 0}); });
    const Component_Wave_Tally* tally = world.Get<Component_Wave_Tally>(wave);
    ASSERT_NE(tally, nullptr);
    EXPECT_EQ(tally->wave_id, 2);
    EXPECT_EQ(tally->unit_count, 16);
    const Entity_Handle ribbon = world.Get<Component_Meteorite>(wave)->ribbon;
    ASSERT_TRUE(world.Alive(ribbon));
    EXPECT_EQ(world.Get<Component_Ribbon>(ribbon)->config, Ribbon_Config_Id::meteorite);
    EXPECT_TRUE(world.Children(wave).empty());

    // A wave number past 16 bits is held at the brim, logged.
    Log_Capture log;
    // 70000 does not fit in 16 bits, so it is clamped to INT16_MAX and logged rather than wrapped.
    const Entity_Handle big =
        Build(Entity_Type::et_meteorite, [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(0), 70000, 0}); });
    EXPECT_EQ(world.Get<Component_Wave_Tally>(big)->wave_id, INT16_MAX);
    EXPECT_TRUE(log.Contains("past 16 bits"));
}

// The cube is a base plus two child pieces, at 0, 0.25 and 0.75 above the build z of 1, each piece
// drawn with sprite 552. Destroying the base removes both pieces.
TEST_F(Entity_Factory_Test, ACalibrationCubeIsThreePiecesAtZeroOneAndThreeStepsThatDieTogether) {
    const Entity_Handle cube = Build(Entity_Type::et_grid_calibrator_cube);
    std::vector<float> heights = {world.Get<Component_Position>(cube)->position.z - 1.0f};
    for (const Entity_Handle piece : world.Children(cube)) {
        heights.push_back(world.Get<Component_Position>(piece)->position.z - 1.0f);
        EXPECT_EQ(world.Get<Component_Sprite>(piece)->sprite_id, 552);
    }
    ASSERT_EQ(heights.size(), 3u);
    EXPECT_FLOAT_EQ(heights[0], 0.0f);
    EXPECT_FLOAT_EQ(heights[1], 0.25f);
    EXPECT_FLOAT_EQ(heights[2], 0.75f);
    // The pieces are saved before the destroy so they can be checked after the flush.
    const std::vector<Entity_Handle> pieces = world.Children(cube);
    world.sim->spawn_queue->Post_Destroy(cube);
    world.Flush();
    for (const Entity_Handle piece : pieces) EXPECT_FALSE(world.Alive(piece));
}

// Two worlds seeded alike must give identical butterflies, so every random choice comes from the
// simulation's generator. With six frames, the animation falls in 18 to 20 and the frame below 6.
// With no frames, the butterfly starts at frame 0 and a line is logged.
TEST_F(Entity_Factory_Test, OneSeedGivesOneButterflyAndNoFramesStartsAtTheFirst) {
    // Re-seeds the world's generator just before the build, so both worlds start from the same
    // state.
    auto butterfly = [](Spawn_World& w) {
        *w.sim->random = Random_Generator(1234);
        const Entity_Handle fly = w.Build(Make_Request(Entity_Type::et_butterfly));
        return std::make_pair(*w.Get<Component_Sprite_Frame_Loop>(fly), *w.Get<Component_Butterfly>(fly));
    };
    // The second world gets the same tweaks and frame count as the fixture's.
    Spawn_World other{FACTORY_TWEAKS};
    other.Give_Animations_Frames(6);
    const auto a = butterfly(world);
    const auto b = butterfly(other);
    EXPECT_EQ(a.first.animation, b.first.animation);
    EXPECT_EQ(a.first.frame, b.first.frame);
    EXPECT_EQ(a.first.duration_factor, b.first.duration_factor);
    EXPECT_EQ(a.second.offset_a, b.second.offset_a);
    EXPECT_EQ(a.second.offset_b, b.second.offset_b);
    EXPECT_EQ(a.second.speeds, b.second.speeds);
    EXPECT_GE(a.first.animation, 18);
    EXPECT_LE(a.first.animation, 20);
    EXPECT_LT(a.first.frame, 6);

    world.Give_Animations_Frames(0);
    Log_Capture log;
    const Entity_Handle still = world.Build(Make_Request(Entity_Type::et_butterfly));
    EXPECT_EQ(world.Get<Component_Sprite_Frame_Loop>(still)->frame, 0);
    EXPECT_TRUE(log.Contains("has no frames"));
}

// A lifetime range of all zeros, or wholly negative, still gives a positive lifetime, with a log
// line. The endpoints are copied from the payload as given.
TEST_F(Entity_Factory_Test, ALightningBoltNeverLivesForeverOrNotAtAll) {
    // Neither range gives a positive span by itself.
    for (const char* range : {"{\"x\": 0.0, \"y\": 0.0}", "{\"x\": -1.0, \"y\": -0.5}"}) {
        const std::string tweaks =
            std::string(R"({"Lightning_Effect_Config": {"shield_generator_charge": {"lifetime_range": )") + range + "}}}";
        // Each range gets its own world, built from tweaks that name only that config.
        Spawn_World w{tweaks.c_str()};
        Log_Capture log;
        Spawn_Request request = Make_Request(Entity_Type::et_lightning_effect);
        // Config 0 with start (1, 2, 3) and end (4, 5, 6), matched against current_start and
        // current_end below.
        request.Set_Lightning_Effect_Params({Lightning_Effect_Config_Id(0), {1, 2, 3}, {4, 5, 6}});
        const Entity_Handle bolt = w.Build(request);
        const Component_Lightning_Effect* record = w.Get<Component_Lightning_Effect>(bolt);
        ASSERT_NE(record, nullptr);
        EXPECT_GT(record->lifetime, 0.0f);
        EXPECT_EQ(record->current_start, glm::vec3(1, 2, 3));
        EXPECT_EQ(record->current_end, glm::vec3(4, 5, 6));
        EXPECT_TRUE(log.Contains("lifetime"));
    }
}

// The test light stands at z 1.5 with a fixed colour and a radius of 5.
TEST_F(Entity_Factory_Test, TheTestLightAndTheDirectionWarningFaceAndShineAsDrawn) {
    const Entity_Handle light = Build(Entity_Type::et_point_light_test);
    EXPECT_FLOAT_EQ(world.Get<Component_Position>(light)->position.z, 1.5f);
    EXPECT_EQ(world.Get<Component_Light>(light)->colour, glm::vec3(0.7f, 0.7f, 0.35f));
    EXPECT_FLOAT_EQ(world.Get<Component_Light>(light)->radius, 5.0f);

    const Entity_Handle warning = Build(Entity_Type::et_direction_warning_effect, [](Spawn_Request& r) {
        r.Set_Direction_Warning_Params({Direction_Warning_Effect_Config_Id(0), {0.0f, 2.0f}, 0.25f});
    });
    // Direction (0, 2) gives a rotation of pi within 1e-5, not the pi/2 that atan2(2, 0) would
    // give.
    EXPECT_NEAR(world.Get<Component_Position>(warning)->rotation, 3.14159265f, 1e-5f);
    EXPECT_FLOAT_EQ(world.Get<Component_Direction_Warning>(warning)->delay, 0.25f);
}

// ---- Pickups and hazards

TEST_F(Entity_Factory_Test, ADamageAreaOfOneSensorStepsAheadAndAFanSpreadsAroundTheDirection) {
    // default_projectile has one sensor at 1.5 with size 0.8. A single sensor moves the area
    // itself 1.5 along (0, 1), from y 12 to 13.5. The way back to the request point is stored as
    // origin_offset (0, -1.5), and the area's own sensor is 0.4, half the size.
    const Entity_Handle ahead = Build(Entity_Type::et_damage_area, [](Spawn_Request& r) {
        r.Set_Damage_Area_Params(Area(Damage_Action_Config_Id::hero_axe_basic_quick_last, {0.0f, 1.0f}));
    });
    EXPECT_EQ(world.Get<Component_Position>(ahead)->position, glm::vec3(10.0f, 13.5f, 1.0f));
    EXPECT_EQ(world.Get<Component_Damage_Area>(ahead)->origin_offset, glm::vec2(0.0f, -1.5f));
    EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(ahead)->size, 0.4f);
    // There is no hit list unless keep_hit_list is set.
    EXPECT_EQ(world.Get<Component_Damage_Hit_List>(ahead), nullptr);

    // default_melee is a fan of three sensors at 2.0 with spacing 0.5. The area gets no sensor of
    // its own, and keep_hit_list adds the hit list. Each child sits 2.0 out at -0.5, 0 and 0.5
    // radians around +x with size 0.5; for example, the first is at (10 + 2 cos 0.5, 12 - 2 sin
    // 0.5), about (11.755, 11.041).
    const Entity_Handle fan = Build(Entity_Type::et_damage_area, [](Spawn_Request& r) {
        Damage_Area_Payload p = Area(Damage_Action_Config_Id::hero_axe_basic_quick_1);
        p.keep_hit_list = 1;
        r.Set_Damage_Area_Params(p);
    });
    EXPECT_EQ(world.Get<Component_Sensor>(fan), nullptr);
    EXPECT_NE(world.Get<Component_Damage_Hit_List>(fan), nullptr);
    const std::vector<Entity_Handle> sensors = world.Children(fan);
    ASSERT_EQ(sensors.size(), 3u);
    const float angles[3] = {-0.5f, 0.0f, 0.5f};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3 at = world.Get<Component_Position>(sensors[size_t(i)])->position;
        EXPECT_NEAR(at.x, 10.0f + std::cos(angles[i]) * 2.0f, 1e-5f);
        EXPECT_NEAR(at.y, 12.0f + std::sin(angles[i]) * 2.0f, 1e-5f);
        EXPECT_FLOAT_EQ(world.Get<Component_Sensor>(sensors[size_t(i)])->size, 0.5f);
    }
}

TEST_F(Entity_Factory_Test, DamageAreasRefuseWhatTheyCannotBuild) {
    {
        // Forty sensors cannot hang under one entity: as many as it holds.
        Log_Capture log;
        // default_environment_detector_1_tile asks for 40 sensors. The area keeps as many children
        // as ENTITY_MAX_CHILDREN allows and logs the request.
        const Entity_Handle crowd = Build(Entity_Type::et_damage_area, [](Spawn_Request& r) {
            r.Set_Damage_Area_Params(Area(Damage_Action_Config_Id::hero_axe_golden_quick_1));
        });
        EXPECT_EQ(int32_t(world.Children(crowd).size()), int32_t(ENTITY_MAX_CHILDREN));
        EXPECT_TRUE(log.Contains("asks for 40 sensors"));
    }
    {
        // An unfilled payload names action -2 after a bad cast, or none at all.
        for (const int32_t action : {-2, -1, 100000}) {
            Log_Capture log;
            // Each bad action is logged as not built and leaves no damage area record, and the
            // entity is gone after the next flush.
            const Entity_Handle bad = Build(Entity_Type::et_damage_area, [action](Spawn_Request& r) {
                r.Set_Damage_Area_Params(Area(Damage_Action_Config_Id(action)));
            });
            EXPECT_TRUE(log.Contains("not built"));
            EXPECT_EQ(world.Get<Component_Damage_Area>(bad), nullptr);
            world.Flush();
            EXPECT_FALSE(world.Alive(bad));
        }
    }
    {
        // An action whose sensor is none.
        Log_Capture log;
        // Action 5 has no configured sensor; the log names the sensor table, and no area record is
        // added.
        const Entity_Handle bad = Build(Entity_Type::et_damage_area, [](Spawn_Request& r) {
            r.Set_Damage_Area_Params(Area(Damage_Action_Config_Id(5)));
        });
        EXPECT_TRUE(log.Contains("Damage_Sensor_Config"));
        EXPECT_EQ(world.Get<Component_Damage_Area>(bad), nullptr);
    }
}

// A negative count builds no sensor children but still builds the area, and the count is logged.
TEST_F(Entity_Factory_Test, NegativeSensorCountGivesNoSensor) {
    // Tweaks that name only this action and its sensor, with a count of -3.
    Spawn_World w{R"({"Damage_Action_Config": {"hero_axe_basic_quick_1": {"damage_sensor_id": "default_melee"}},
                      "Damage_Sensor_Config": {"default_melee": {"count": -3}}})"};
    Log_Capture log;
    Spawn_Request request = Make_Request(Entity_Type::et_damage_area);
    request.Set_Damage_Area_Params(Area(Damage_Action_Config_Id::hero_axe_basic_quick_1));
    const Entity_Handle area = w.Build(request);
    EXPECT_TRUE(w.Children(area).empty());
    EXPECT_NE(w.Get<Component_Damage_Area>(area), nullptr);
    EXPECT_TRUE(log.Contains("asks for -3 sensors"));
}

// The rows show a light only for loot with a light list and a sprite only for loot with pictures.
// spawn_effects is taken from the payload flag, except for epic loot, where it stays 0.
TEST_F(Entity_Factory_Test, LootLightsFollowTheirPicturesAndEpicLootIgnoresTheFlag) {
    struct Row {
        Loot_Config_Id config;
        bool light;
        bool sprite;
        uint8_t flag;
    };
    const Row rows[] = {
        {Loot_Config_Id::loot_default, true, true, 1},
        {Loot_Config_Id::loot_banana, false, true, 1},   // no light list
        {Loot_Config_Id::loot_epic, false, true, 0},     // flag ignored
        {Loot_Config_Id::loot_diamond, false, false, 1}, // no pictures
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.config));
        const Entity_Handle loot = Build(Entity_Type::et_loot, [&row](Spawn_Request& r) {
            r.Set_Loot_Params({row.config, 1.0f, 0.0f, 1, {}});
        });
        const Component_Loot* record = world.Get<Component_Loot>(loot);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(!Entity_Is_None(record->light), row.light);
        EXPECT_EQ(world.Get<Component_Sprite>(loot) != nullptr, row.sprite);
        EXPECT_EQ(record->spawn_effects, row.flag);
        // Built at z 1, every row ends up at 1.4.
        EXPECT_FLOAT_EQ(world.Get<Component_Position>(loot)->position.z, 1.4f);
    }
    // Epic loot's body is 0.6, half its 1.2 epic collision size, with shape value 3.
    const Entity_Handle epic =
        Build(Entity_Type::et_loot, [](Spawn_Request& r) { r.Set_Loot_Params({Loot_Config_Id::loot_epic, 0.0f, 0.0f, 1, {}}); });
    EXPECT_FLOAT_EQ(world.Get<Component_Physics_Body>(epic)->size, 0.6f);
    EXPECT_EQ(world.Get<Component_Physics_Body>(epic)->kind_and_shape, 3);

    // One light for two pictures: the second picture gets none, and nothing past the list is read.
    int lit = 0, dark = 0;
    // loot_meat has two pictures and one light. Over 40 builds with a randomly drawn picture, both
    // a lit and a dark result are expected to appear.
    for (int i = 0; i < 40; ++i) {
        const Entity_Handle meat =
            Build(Entity_Type::et_loot, [](Spawn_Request& r) { r.Set_Loot_Params({Loot_Config_Id::loot_meat, 0.0f, 0.0f, 0, {}}); });
        (Entity_Is_None(world.Get<Component_Loot>(meat)->light) ? dark : lit)++;
    }
    EXPECT_GT(lit, 0);
    EXPECT_GT(dark, 0);
}

// A first spirit gets a ribbon for its trail. Once ribbon records reach 128, a new spirit is still
// built, with one trail whose ribbon is none.
TEST_F(Entity_Factory_Test, ASpiritFindingEveryRibbonTakenHasNoTrail) {
    const Entity_Handle first = Build(Entity_Type::et_spirit);
    EXPECT_FALSE(Entity_Is_None(world.Get<Component_Spirit>(first)->trails[0].ribbon));
    // Ribbons are posted and flushed one at a time until the storage count reaches 128.
    while (world.sim->components.Get<Component_Ribbon>().Count() < 128) {
        Spawn_Request ribbon = Make_Request(Entity_Type::et_ribbon);
        ribbon.Set_Ribbon_Params({Ribbon_Config_Id::spirit});
        world.Post(ribbon);
        world.Flush();
    }
    Log_Capture log;
    const Entity_Handle spirit = Build(Entity_Type::et_spirit);
    ASSERT_NE(world.Get<Component_Spirit>(spirit), nullptr);
    EXPECT_EQ(world.Get<Component_Spirit>(spirit)->trails.count, 1);
    EXPECT_TRUE(Entity_Is_None(world.Get<Component_Spirit>(spirit)->trails[0].ribbon));
}

// The payload's two values come out swapped: (1, 7) gives radius_bits 7 and generation 1, and (7,
// 1) gives the reverse.
TEST_F(Entity_Factory_Test, SpreadFireAreasHoldTheirTwoWordsSwapped) {
    const Entity_Handle a = Build(Entity_Type::et_spread_fire_area, [](Spawn_Request& r) { r.Set_Spread_Fire_Area_Params({1, 7}); });
    const Entity_Handle b = Build(Entity_Type::et_spread_fire_area, [](Spawn_Request& r) { r.Set_Spread_Fire_Area_Params({7, 1}); });
    EXPECT_EQ(world.Get<Component_Spread_Fire_Area>(a)->radius_bits, 7);
    EXPECT_EQ(world.Get<Component_Spread_Fire_Area>(a)->generation, 1);
    EXPECT_EQ(world.Get<Component_Spread_Fire_Area>(b)->radius_bits, 1);
    EXPECT_EQ(world.Get<Component_Spread_Fire_Area>(b)->generation, 7);
}

// The first exit gets two light entities that are alive but are not its children, and looping
// sound asset 155. A second exit is logged and removed on the next flush, and the first's record
// stays where it was.
TEST_F(Entity_Factory_Test, ASecondLevelExitIsRefusedAndItsLightsStandApart) {
    auto exit = [](Spawn_Request& r) { r.Set_Portal_Level_Exit_Params({Portal_Level_Exit_Config_Id(0)}); };
    const Entity_Handle first = Build(Entity_Type::et_portal_level_exit, exit);
    const Component_Portal_Level_Exit* portal = world.Get<Component_Portal_Level_Exit>(first);
    ASSERT_NE(portal, nullptr);
    EXPECT_TRUE(world.Alive(portal->light_a));
    EXPECT_TRUE(world.Alive(portal->light_b));
    EXPECT_TRUE(world.Children(first).empty());
    EXPECT_EQ(world.Get<Component_Looping_Sound>(first)->asset, 155);

    Log_Capture log;
    const Entity_Handle second = Build(Entity_Type::et_portal_level_exit, exit);
    // The refusal line mentions the exit portal.
    EXPECT_TRUE(log.Contains("exit portal"));
    world.Flush();
    EXPECT_FALSE(world.Alive(second));
    EXPECT_EQ(world.sim->components.Get<Component_Portal_Level_Exit>().Count(), 1u);
    // Same pointer as before: refusing the second exit did not move the first's record in storage.
    EXPECT_EQ(world.Get<Component_Portal_Level_Exit>(first), portal);
}

// ---- Bad configuration ids: the entity or the part is refused, logged

TEST_F(Entity_Factory_Test, AnIdOutsideItsTableRefusesTheEntityWithALine) {
    // Each kind here gets an id outside its table, past the end or negative. Each must log a
    // single "does not exist" line, carry only its type record, and be gone after the flush.
    const std::vector<std::pair<int32_t, std::function<void(Spawn_Request&)>>> cases = {
        {Entity_Type::et_particle_emitter, [](Spawn_Request& r) { r.Set_Particle_Emitter_Params({Particle_Emission_Config_Id(99999), 0, {}}); }},
        {Entity_Type::et_light_effect, [](Spawn_Request& r) { r.Set_Light_Effect_Params({Light_Effect_Config_Id(-7), 0}); }},
        {Entity_Type::et_lightning_effect, [](Spawn_Request& r) { r.Set_Lightning_Effect_Params({Lightning_Effect_Config_Id(5000), {}, {}}); }},
        {Entity_Type::et_time_delay_effect, [](Spawn_Request& r) { r.Set_Time_Delay_Params({Time_Delay_Config_Id(5000)}); }},
        {Entity_Type::et_meteorite, [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(5000), 0, 0}); }},
        {Entity_Type::et_speech_balloon, [](Spawn_Request& r) { r.Set_Speech_Balloon_Params({Speech_Balloon_Style_Config_Id(4000), -1, 0}); }},
        {Entity_Type::et_prop_light, [](Spawn_Request& r) { r.Set_Prop_Light_Params({Prop_Light_Config_Id(999)}); }},
        {Entity_Type::et_loot, [](Spawn_Request& r) { r.Set_Loot_Params({Loot_Config_Id(77), 0, 0, 0, {}}); }},
        {Entity_Type::et_gift, [](Spawn_Request& r) { r.Set_Gift_Params({Power_Up_Config_Id(-1)}); }},
        {Entity_Type::et_portal_level_exit, [](Spawn_Request& r) { r.Set_Portal_Level_Exit_Params({Portal_Level_Exit_Config_Id(9)}); }},
    };
    for (const auto& [type, payload] : cases) {
        SCOPED_TRACE(type);
        Log_Capture log;
        const Entity_Handle entity = Build(type, payload);
        EXPECT_EQ(log.Count("does not exist"), 1);
        EXPECT_EQ(world.Types_Of(entity).size(), 1u);  // its type only, then gone
        world.Flush();
        EXPECT_FALSE(world.Alive(entity));
    }
}

// In a set, a bad id loses only its own slot: the good id stays, the bad one is logged as left
// out, and the set survives the flush.
TEST_F(Entity_Factory_Test, ABadIdForAPartLeavesThatPartOut) {
    Log_Capture log;
    const Entity_Handle set = Build(Entity_Type::et_particle_emitter_multi, [](Spawn_Request& r) {
        Particle_Emitter_Multi_Params p;
        p.configs[0] = Particle_Emission_Config_Id(2);
        p.configs[1] = Particle_Emission_Config_Id(123456);
        r.Set_Particle_Emitter_Multi_Params(p);
    });
    // One of the two slots is kept.
    EXPECT_EQ(world.Get<Component_Particle_Emitter_Set>(set)->emitters.count, 1);
    EXPECT_TRUE(log.Contains("left out"));
    world.Flush();
    EXPECT_TRUE(world.Alive(set));
}

// A time delay ends through its own record: with that storage full the delay
// is refused whole rather than left as an entity nothing would ever remove.
TEST_F(Entity_Factory_Test, AFullStorageOfAnEffectsOwnRecordRefusesTheEffect) {
    // The time delay storage holds 16 records.
    for (int i = 0; i < 16; ++i) {
        // The sixteen requests are posted and built in one flush, filling the storage exactly.
        Spawn_Request delay = Make_Request(Entity_Type::et_time_delay_effect);
        delay.Set_Time_Delay_Params({Time_Delay_Config_Id(0)});
        world.Post(delay);
    }
    world.Flush();
    Log_Capture log;
    Spawn_Request delay = Make_Request(Entity_Type::et_time_delay_effect);
    delay.Set_Time_Delay_Params({Time_Delay_Config_Id(0)});
    // The seventeenth is built directly. The refusal removes its entity on the next flush, and the
    // count stays at 16.
    const Entity_Handle extra = world.Build(delay);
    world.Flush();
    EXPECT_FALSE(world.Alive(extra));
    EXPECT_EQ(world.sim->components.Get<Component_Time_Delay>().Count(), 16u);
    EXPECT_TRUE(log.Contains("Component_Time_Delay, whose storage is full; not built"));
}

// Each of these ends only through its own record (collected, timed out, burnt
// out, broken, faded): with that record's storage full it is refused whole,
// before anything of it is built, rather than left as an entity nothing would
// ever remove.
template <typename Record>
void Fill_Storage(Spawn_World& world) {
    // Adds the record to new bare entities until the pool reaches CAPACITY. Those entities stay
    // alive, which is why alive counts are taken after the fill.
    Component_Pool_Of<Record>& pool = world.sim->components.Get<Record>();
    while (pool.Count() < Component_Pool_Of<Record>::CAPACITY) pool.Add_Component(world.sim->entities->Create());
}

// Each entry names a kind and a storage to fill. A kind can appear more than once with different
// storages, as the ball of death does for its own record and for its damage area. For each entry,
// a fresh world is filled and the kind is built. It must end with only its type record, be gone
// after a flush, leave the alive count unchanged and log once.
TEST_F(Entity_Factory_Test, AKindThatOnlyItsOwnRecordEndsIsRefusedWholeWhenThatStorageIsFull) {
    const struct {
        const char* what;  // a case of the table above, or one of its own
        void (*fill)(Spawn_World&);
    } cases[] = {
        {"ribbon", Fill_Storage<Component_Ribbon>},
        {"corpse", Fill_Storage<Component_Corpse>},
        {"meteorite with a wave", Fill_Storage<Component_Meteorite>},
        {"speech balloon", Fill_Storage<Component_Speech_Balloon>},
        {"loot with lights", Fill_Storage<Component_Loot>},
        {"loot box", Fill_Storage<Component_Loot_Box>},
        {"spirit", Fill_Storage<Component_Spirit>},
        {"gift", Fill_Storage<Component_Gift>},
        {"weapon pickup", Fill_Storage<Component_Weapon_Pickup>},
        {"bought gun's show", Fill_Storage<Component_Weapon_Pickup>},
        {"sign", Fill_Storage<Component_Sign>},
        {"ball of death", Fill_Storage<Component_Hero_Ball_Of_Death>},
        {"ball of death", Fill_Storage<Component_Damage_Area>},
        {"damage area fan", Fill_Storage<Component_Damage_Area>},
        {"grass fire", Fill_Storage<Component_Grass_Fire>},
        {"spread fire area", Fill_Storage<Component_Spread_Fire_Area>},
    };
    // Two kinds not in the main table, looked up by label like the rest; their empty component
    // lists are never read.
    const Factory_Case own_cases[] = {
        {"weapon pickup", Entity_Type::et_weapon_pickup,
         [](Spawn_Request& r) { r.Set_Weapon_Pickup_Params({Hero_Secondary_Weapon_Config_Id(0)}); }, {}, 0},
        {"bought gun's show", Entity_Type::et_weapon_pickup_purchase_anim,
         [](Spawn_Request& r) { r.Set_Weapon_Pickup_Params({Hero_Secondary_Weapon_Config_Id(0)}); }, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The default pointer means an unmatched name stays on the first own case, and the
        // assertion below then stops the case.
        const Factory_Case* kind = &own_cases[0];
        for (const Factory_Case& row : own_cases)
            if (std::string(row.what) == c.what) kind = &row;
        // The main table is searched after the own cases, so a match there wins.
        for (const Factory_Case& row : Factory_Cases())
            if (std::string(row.what) == c.what) kind = &row;
        ASSERT_EQ(std::string(kind->what), c.what);
        Spawn_World full{FACTORY_TWEAKS};
        c.fill(full);
        // Taken after the fill, so the fill's own entities are not counted against the build.
        const int32_t alive_before = full.sim->entities->Alive_Count();
        Log_Capture log;
        Spawn_Request request = Make_Request(kind->type);
        if (kind->payload) kind->payload(request);
        const Entity_Handle entity = full.Build(request);
        // Only the type record was added before the refusal.
        EXPECT_EQ(full.Types_Of(entity).size(), 1u) << "its type only";
        full.Flush();
        EXPECT_FALSE(full.Alive(entity));
        EXPECT_EQ(full.sim->entities->Alive_Count(), alive_before) << "nothing of it stays behind";
        EXPECT_EQ(log.Count("whose storage is full; not built"), 1);
    }
}

// A meteorite's trail is its own entity; with every ribbon in use the rock
// falls without one, and no entity is left without the record that ends it.
TEST_F(Entity_Factory_Test, AMeteoriteFindingEveryRibbonTakenFallsWithoutATrail) {
    // Every ribbon record is taken, and the alive count after the fill is the baseline.
    Fill_Storage<Component_Ribbon>(world);
    const int32_t alive_before = world.sim->entities->Alive_Count();
    const Entity_Handle meteorite =
        Build(Entity_Type::et_meteorite, [](Spawn_Request& r) { r.Set_Meteorite_Params({Group_Spawn_Config_Id(0), 2, 0}); });
    world.Flush();
    ASSERT_NE(world.Get<Component_Meteorite>(meteorite), nullptr);
    EXPECT_TRUE(Entity_Is_None(world.Get<Component_Meteorite>(meteorite)->ribbon));
    // Exactly one more entity: the meteorite itself, with no ribbon entity left behind.
    EXPECT_EQ(world.sim->entities->Alive_Count(), alive_before + 1);
}

// ---- Lights

TEST_F(Entity_Factory_Test, LightsAreSetClearedAndPlacedFromTheirConfiguration) {
    // A world with default tweaks. Set fills every light field from prop light config 0. Clear
    // resets the sprite, both flags, the radius and the flare sprite, but keeps the colour and
    // flare scale. Place_Entity moves the entity to the given point raised by 0.5 and keeps its
    // rotation.
    Spawn_World plain;
    const Entity_Handle entity = plain.Build(Make_Request(Entity_Type::et_point_light_test));
    Component_Light::Set(*plain.sim, entity, Prop_Light_Config_Id(0));
    // A reference taken once and read again after Clear and after the failing calls. It stays
    // valid because no light record is added or removed in between.
    const Component_Light& light = *plain.Get<Component_Light>(entity);
    EXPECT_EQ(light.light_sprite_id, 781);
    EXPECT_EQ(light.cast_shadows, 1);
    EXPECT_EQ(light.illuminate_sprites, 1);
    EXPECT_EQ(light.colour, glm::vec3(0.7f, 0.7f, 0.35f));
    EXPECT_FLOAT_EQ(light.radius, 3.0f);
    EXPECT_EQ(light.flare_sprite_id, 776);
    EXPECT_FLOAT_EQ(light.flare_scale, 3.0f);

    Component_Light::Clear(*plain.sim, entity);
    EXPECT_EQ(light.light_sprite_id, 0xFFFF);
    EXPECT_EQ(light.cast_shadows, 0);
    EXPECT_EQ(light.illuminate_sprites, 0);
    EXPECT_FLOAT_EQ(light.radius, 0.0f);
    EXPECT_EQ(light.flare_sprite_id, -1);
    EXPECT_EQ(light.colour, glm::vec3(0.7f, 0.7f, 0.35f));
    EXPECT_FLOAT_EQ(light.flare_scale, 3.0f);

    plain.Get<Component_Position>(entity)->rotation = 0.75f;
    // The rotation is set beforehand, so its survival through Place_Entity shows that only the
    // position changes.
    Component_Light::Place_Entity(*plain.sim, glm::vec3(10.0f, 4.0f, 0.0f), Prop_Light_Config_Id(0), entity);
    EXPECT_EQ(plain.Get<Component_Position>(entity)->position, glm::vec3(10.0f, 4.0f, 0.5f));
    EXPECT_FLOAT_EQ(plain.Get<Component_Position>(entity)->rotation, 0.75f);

    // Without a record, or with an id outside the table: nothing, logged.
    const Entity_Handle bare = plain.Build(Make_Request(Entity_Type::et_spawner_generic));
    // Three calls on an entity without a light record and one with a bad id, each logged once with
    // a Component_Light:: prefix.
    Log_Capture log;
    Component_Light::Set(*plain.sim, bare, Prop_Light_Config_Id(0));
    Component_Light::Clear(*plain.sim, bare);
    Component_Light::Place_Entity(*plain.sim, glm::vec3(1.0f), Prop_Light_Config_Id(0), bare);
    Component_Light::Set(*plain.sim, entity, Prop_Light_Config_Id(9999));
    EXPECT_EQ(log.Count("Component_Light::"), 4);
    EXPECT_EQ(plain.Get<Component_Light>(bare), nullptr);
    // The bad id left the earlier cleared light untouched.
    EXPECT_EQ(light.light_sprite_id, 0xFFFF);
}

}  // namespace
