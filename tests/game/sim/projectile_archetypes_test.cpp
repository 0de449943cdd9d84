// Projectiles and thrown weapons as the factory builds them, and the launch
// they share.
#include "engine/core/random.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/projectile_archetypes.h"
#include "game/sim/spawn_queue.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

const char* const PROJECTILE_TWEAKS = R"({
  "Bullet_Spawn_Config": {
    "machine_gun": {"spawn_speed": 4.0, "launch_angle": 0.0, "shooter_velocity_factor": 0.0,
                    "spawn_offset_directional": 0.0, "spawn_offset_z": 0.0},
    "throw_mine": {"spawn_speed": 2.0, "launch_angle": 1.5707964, "shooter_velocity_factor": 0.5,
                   "spawn_offset_directional": 0.0, "spawn_offset_z": 0.0},
    "throw_grenade": {"spawn_speed": 3.0, "launch_angle": 0.0, "shooter_velocity_factor": 0.5,
                      "spawn_offset_directional": 0.5, "spawn_offset_z": 0.25}
  },
  "Projectile_Bullet_Config": {
    "hero_machine_gun": {"bullet_spawn_cfg_id": "machine_gun", "move_light": "vortex_bullet_light"},
    "boss_sheep_bullet": {"bullet_spawn_cfg_id": "machine_gun"},
    "boss_6_bullet_basic": {}
  },
  "Projectile_Beam_Config": {
    "boss_3_epic_beam": {"sprite_id": "id_weapons_mine_inactive", "rot_speed_range": {"x": 2.0, "y": 2.0},
                         "trail_cfg_id": "NONE"}
  },
  "Projectile_Air_Config": {"basic_arrow_enemy": {"tiny_trail_cfg": "NONE"}},
  "Damage_Action_Config": {
    "hero_axe_basic_quick_1": {"damage_sensor_id": "default_projectile"},
    "hero_flamethrower_flame_damage": {"damage_sensor_id": "default_projectile"}
  },
  "Damage_Sensor_Config": {
    "default_projectile": {"count": 1, "center_distance": 0.0, "size": 0.8}
  }
})";

struct Projectile_Test : testing::Test {
    Spawn_World world{PROJECTILE_TWEAKS};
    template <typename Setter>
    Entity_Handle Build(int32_t type, Setter set, glm::vec3 at = glm::vec3(10.0f, 12.0f, 1.0f)) {
        Spawn_Request request = Make_Request(type, at);
        set(request);
        return world.Build(request);
    }
};

// Each row traces the tweaks above. machine_gun at speed 4 with direction (1, 0) gives (4, 0, 0),
// and direction (2, 0) gives 8, so speed scales with the direction's length rather than a
// normalised one. throw_mine's angle of about pi/2 puts its 2 into z, and half the shooter (2, -4)
// adds (1, -2). throw_grenade's 0.5 offset along direction (0, 2) moves y by 1, and z gains 0.25.
// The zero direction leaves even the mine's upward speed at 0, so the vertical part scales with
// that length too.
TEST_F(Projectile_Test, TheLaunchMovesOutAlongTheDirectionAndTurnsUpByTheAngle) {
    struct Row {
        const char* what;
        Bullet_Spawn_Config_Id id;
        glm::vec2 direction;
        glm::vec2 shooter;
        glm::vec3 position;
        glm::vec3 velocity;
    };
    const glm::vec3 o(1.0f, 2.0f, 3.0f);
    const std::vector<Row> rows = {
        {"flat, unit direction", Bullet_Spawn_Config_Id::machine_gun, {1, 0}, {0, 0}, o + glm::vec3(0.01f, 0.01f, 0), {4, 0, 0}},
        {"twice the direction, twice the speed", Bullet_Spawn_Config_Id::machine_gun, {2, 0}, {0, 0},
         o + glm::vec3(0.01f, 0.01f, 0), {8, 0, 0}},
        {"straight up, plus half the shooter", Bullet_Spawn_Config_Id::throw_mine, {1, 0}, {2, -4},
         o + glm::vec3(0.01f, 0.01f, 0), {1, -2, 2}},
        {"offsets along and up", Bullet_Spawn_Config_Id::throw_grenade, {0, 2}, {0, 0},
         o + glm::vec3(0.01f, 1.01f, 0.25f), {0, 6, 0}},
        {"no direction: standing, no NaN", Bullet_Spawn_Config_Id::throw_mine, {0, 0}, {0, 0},
         o + glm::vec3(0.01f, 0.01f, 0), {0, 0, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Launch launch = Compute_Launch(*world.sim, row.id, o, row.direction, row.shooter);
        // Uses a tolerance of 1e-5, not exact equality, because the float angle is not exactly
        // pi/2 and so leaves a tiny horizontal remainder.
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(launch.position[i], row.position[i], 1e-5f);
            EXPECT_NEAR(launch.velocity[i], row.velocity[i], 1e-5f);
        }
    }
}

TEST_F(Projectile_Test, MirroringFollowsTheHorizontalDirection) {
    struct Row {
        glm::vec3 velocity;
        bool mirrored;
    };
    // Read off the rows, a launch is mirrored at (almost) no horizontal speed, and otherwise when
    // its heading lies from -3 pi / 4 inclusive up to pi / 4 exclusive. So (1, 0), (0, -1) and (1,
    // -1) mirror, while (-1, 0), (0, 1) and (-1, 1) do not.
    const std::vector<Row> rows = {
        {{1, 0, 0}, true},   {{0, -1, 0}, true}, {{-1, 0, 0}, false}, {{0, 1, 0}, false},
        {{0.01f, 0.01f, 5}, true},  // almost no horizontal speed
        {{1, 1, 0}, false},    // exactly pi / 4
        {{-1, -1, 0}, true},   // exactly -3 pi / 4
        {{1, -1, 0}, true},    {{-1, 1, 0}, false},
    };
    for (const Row& row : rows) {
        Launch launch;
        launch.velocity = row.velocity;
        EXPECT_EQ(Launch_Is_Mirrored(launch), row.mirrored) << row.velocity.x << " " << row.velocity.y;
    }
}

TEST_F(Projectile_Test, EachKindGetsItsRecordsChildrenAndDrawing) {
    struct Row {
        const char* what;
        int32_t type;
        std::function<void(Spawn_Request&)> set;
        std::vector<std::string> has;
        int32_t children;
    };
    // Built first so the air shot's `attached` names a live entity.
    const Entity_Handle warning = world.Build(Make_Request(Entity_Type::et_prop_light));
    // The child counts follow the tweaks. hero_machine_gun names a move_light, so its bullet gets
    // one child, and boss_sheep_bullet has none, so it gets no child. The mine's two children are
    // the light and the detector checked in the next test.
    const std::vector<Row> rows = {
        {"mine", Entity_Type::et_mine, [](Spawn_Request& r) { r.Set_Mine_Params({ENTITY_NONE, {1, 0}, {0, 0}}); },
         {"Component_Mine", "Component_Sprite", "Component_Physics_Body", "Component_Sensor", "Component_Health"}, 2},
        {"grenade", Entity_Type::et_grenade, [](Spawn_Request& r) { r.Set_Grenade_Params({ENTITY_NONE, {1, 0}, {0, 0}}); },
         {"Component_Grenade", "Component_Sensor", "Component_Position"}, 1},
        {"vortex", Entity_Type::et_vortex, [](Spawn_Request& r) { r.Set_Vortex_Params({ENTITY_NONE, {1, 0}}); },
         {"Component_Vortex", "Component_Sprite", "Component_Sensor", "Component_Looping_Sound"}, 1},
        {"air shot", Entity_Type::et_projectile_air,
         [&](Spawn_Request& r) {
             Projectile_Air_Params p;
             p.config = Projectile_Air_Config_Id(0);
             p.attached = warning;
             r.Set_Projectile_Air_Params(p);
         },
         {"Component_Projectile_Air", "Component_Sprite"}, 1},
        {"beam", Entity_Type::et_projectile_beam,
         [](Spawn_Request& r) {
             Projectile_Beam_Params p;
             p.config = Projectile_Beam_Config_Id::boss_3_epic_beam;
             p.action = Damage_Action_Config_Id::hero_axe_basic_quick_1;
             p.direction = {1, 0};
             r.Set_Projectile_Beam_Params(p);
         },
         {"Component_Projectile_Beam", "Component_Damage_Area", "Component_Light", "Component_Sprite"}, 0},
        {"bullet with a light", Entity_Type::et_projectile_bullet,
         [](Spawn_Request& r) {
             Projectile_Bullet_Params p;
             p.config = Projectile_Bullet_Config_Id::hero_machine_gun;
             p.action = Damage_Action_Config_Id::hero_axe_basic_quick_1;
             p.direction = {1, 0};
             r.Set_Projectile_Bullet_Params(p);
         },
         {"Component_Projectile_Bullet", "Component_Sensor", "Component_Sprite"}, 1},
        {"bullet without light", Entity_Type::et_projectile_bullet,
         [](Spawn_Request& r) {
             Projectile_Bullet_Params p;
             p.config = Projectile_Bullet_Config_Id::boss_sheep_bullet;
             p.action = Damage_Action_Config_Id::hero_axe_basic_quick_1;
             r.Set_Projectile_Bullet_Params(p);
         },
         {"Component_Projectile_Bullet"}, 0},
        {"missile, dead warning", Entity_Type::et_missile,
         [](Spawn_Request& r) {
             Missile_Params p;
             p.config = Missile_Barrage_Config_Id(0);
             p.warning = Entity_Handle(0x00050007);  // an older generation
             r.Set_Missile_Params(p);
         },
         {"Component_Missile_Barrage", "Component_Tiny_Trail"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // A fresh capture per row, so the count only covers this row's build.
        Log_Capture log;
        const Entity_Handle shot = Build(row.type, row.set);
        ASSERT_TRUE(world.Alive(shot));
        const std::set<std::string> names = world.Names_Of(shot);
        for (const std::string& name : row.has) EXPECT_TRUE(names.count(name)) << name;
        EXPECT_EQ(int32_t(world.Children(shot).size()), row.children);
        // No successful build logs anything that names the request-creation path.
        EXPECT_EQ(log.Count("Create_Entity_From_Request"), 0);
    }
}

TEST_F(Projectile_Test, RecordsStartFromThePayloadAndTheLaunch) {
    const Entity_Handle mine = Build(Entity_Type::et_mine, [](Spawn_Request& r) {
        // Direction (-1, 0) would point away, but throw_mine sends almost all of speed 2 upward.
        // That gives vertical_speed 2 and too little horizontal speed to face either way, which
        // counts as mirrored.
        r.Set_Mine_Params({Entity_Handle(0x00010002), {-1, 0}, {0, 0}});
    });
    const Component_Mine& record = *world.Get<Component_Mine>(mine);
    EXPECT_EQ(record.shooter, Entity_Handle(0x00010002));
    EXPECT_EQ(record.mirrored, 1) << "thrown straight up: no horizontal speed counts as mirrored";
    EXPECT_NEAR(record.vertical_speed, 2.0f, 1e-5f);
    // The mine starts dark, its detector idle on a child.
    ASSERT_NE(world.Get<Component_Light>(record.light), nullptr);
    EXPECT_EQ(world.Get<Component_Light>(record.light)->light_sprite_id, 0xFFFF);
    // The detector is a separate child with a sensor category distinct from the mine's own.
    EXPECT_EQ(world.Get<Component_Sensor>(record.detector)->category, 25);
    EXPECT_EQ(world.Get<Component_Sensor>(mine)->category, 9);

    // The beam's second draw of exactly 0.5 would negate; here it draws its own.
    Random_Generator expected = *world.sim->random;
    const Entity_Handle beam = Build(Entity_Type::et_projectile_beam, [](Spawn_Request& r) {
        Projectile_Beam_Params p;
        p.config = Projectile_Beam_Config_Id::boss_3_epic_beam;
        p.action = Damage_Action_Config_Id::hero_axe_basic_quick_1;
        r.Set_Projectile_Beam_Params(p);
    });
    // With rot_speed_range (2, 2) the speed is always 2, and only the second draw's sign choice
    // varies.
    const float speed = expected.Range(2.0f, 2.0f);
    const float turn = expected.Next_Float();
    // A draw above 0.5 keeps the speed positive; any other draw negates it.
    EXPECT_FLOAT_EQ(world.Get<Component_Projectile_Beam>(beam)->rotation_speed, turn > 0.5f ? speed : -speed);
    // The beam's trail_cfg_id is "NONE", so no trail record is added.
    EXPECT_EQ(world.Get<Component_Beam_Trail>(beam), nullptr);

    const Entity_Handle missile = Build(Entity_Type::et_missile, [](Spawn_Request& r) {
        Missile_Params p;
        p.config = Missile_Barrage_Config_Id(0);
        r.Set_Missile_Params(p);
    });
    // With no trail configuration the record stays, holding -1 as its config and FLT_MAX as the
    // previous x.
    EXPECT_EQ(world.Get<Component_Tiny_Trail>(missile)->config, -1) << "kept even without a trail";
    EXPECT_EQ(world.Get<Component_Tiny_Trail>(missile)->previous.x, FLT_MAX);
}

// A zero direction must not be normalised into NaN. If a damage area exists it faces (0, 0), and
// the flame's velocity stays a number.
TEST_F(Projectile_Test, AFlameWithoutSpeedFacesNowhereInsteadOfNaN) {
    const Entity_Handle flame = Build(Entity_Type::et_projectile_flame, [](Spawn_Request& r) {
        Projectile_Flame_Params p;
        p.direction = {0, 0};
        r.Set_Projectile_Flame_Params(p);
    });
    if (const Component_Damage_Area* area = world.Get<Component_Damage_Area>(flame)) {
        EXPECT_EQ(area->direction, glm::vec2(0.0f));
    }
    ASSERT_NE(world.Get<Component_Projectile_Flame>(flame), nullptr);
    EXPECT_FALSE(std::isnan(world.Get<Component_Projectile_Flame>(flame)->velocity.x));
}

TEST_F(Projectile_Test, BadIdsAndFullStoragesRefuseTheShot) {
    struct Row {
        const char* what;
        int32_t type;
        std::function<void(Spawn_Request&)> set;
        const char* line;
    };
    // boss_6_bullet_basic has no bullet_spawn_cfg_id, the second bullet leaves its action unset,
    // and default air params name no air config. Each must log exactly one line naming the missing
    // table.
    const std::vector<Row> rows = {
        {"bullet without spawn configuration", Entity_Type::et_projectile_bullet,
         [](Spawn_Request& r) {
             Projectile_Bullet_Params p;
             p.config = Projectile_Bullet_Config_Id::boss_6_bullet_basic;
             p.action = Damage_Action_Config_Id::hero_axe_basic_quick_1;
             r.Set_Projectile_Bullet_Params(p);
         },
         "Bullet_Spawn_Config"},
        {"bullet without action", Entity_Type::et_projectile_bullet,
         [](Spawn_Request& r) {
             Projectile_Bullet_Params p;
             p.config = Projectile_Bullet_Config_Id::hero_machine_gun;
             r.Set_Projectile_Bullet_Params(p);
         },
         "Damage_Action_Config"},
        {"air shot of no configuration", Entity_Type::et_projectile_air,
         [](Spawn_Request& r) { r.Set_Projectile_Air_Params(Projectile_Air_Params()); }, "Projectile_Air_Config"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Log_Capture log;
        const Entity_Handle shot = Build(row.type, row.set);
        // Checked only after the flush; at that point the refused shot must not be alive.
        world.Flush();
        EXPECT_FALSE(world.Alive(shot));
        EXPECT_EQ(log.Count(row.line), 1);
    }
    // Sixteen vortices fill their storage; the seventeenth is refused whole.
    for (int i = 0; i < 16; ++i) Build(Entity_Type::et_vortex, [](Spawn_Request& r) { r.Set_Vortex_Params({}); });
    const int32_t alive = world.sim->entities->Alive_Count();
    Log_Capture log;
    const Entity_Handle refused = Build(Entity_Type::et_vortex, [](Spawn_Request& r) { r.Set_Vortex_Params({}); });
    world.Flush();
    EXPECT_FALSE(world.Alive(refused));
    // The alive count is unchanged, so no partial entity of the refused vortex survives the flush.
    EXPECT_EQ(world.sim->entities->Alive_Count(), alive);
    EXPECT_EQ(log.Count("Component_Vortex, whose storage is full"), 1);
}

// A projectile holds 16 children: a 17th payload entity is not linked (and
// lives on by itself), a 17th light is not made at all, so nothing outlives
// the shot unseen.
TEST_F(Projectile_Test, ASeventeenthChildIsRefusedAndNoLightIsLeftBehind) {
    Entity_Manager& entities = *world.sim->entities;
    const Entity_Handle shot = entities.Create();
    std::vector<Entity_Handle> children;
    // ENTITY_MAX_CHILDREN matches the 16 in the logged message.
    for (int i = 0; i < ENTITY_MAX_CHILDREN; ++i) {
        children.push_back(entities.Create());
        Attach_Payload_Child(*world.sim, shot, children.back());
    }
    ASSERT_EQ(entities.Get_Children(shot).count, ENTITY_MAX_CHILDREN);

    Log_Capture log;
    const Entity_Handle seventeenth = entities.Create();
    // The overflow logs once, leaves the entity unparented but alive, and keeps the first sixteen
    // in their order.
    Attach_Payload_Child(*world.sim, shot, seventeenth);
    EXPECT_EQ(log.Count("already has 16 children"), 1);
    EXPECT_EQ(entities.Get_Parent(seventeenth), Entity_Handle(ENTITY_NONE));
    EXPECT_TRUE(world.Alive(seventeenth));
    EXPECT_EQ(entities.Get_Children(shot).count, ENTITY_MAX_CHILDREN);
    for (int i = 0; i < ENTITY_MAX_CHILDREN; ++i) EXPECT_EQ(Entity_Handle(entities.Get_Children(shot).children[i]), children[size_t(i)]);

    const int32_t alive = entities.Alive_Count();
    const int32_t lights = int32_t(world.sim->components.Get<Component_Prop_Light_Behaviour>().Count());
    // A full parent makes the call return ENTITY_NONE before anything is created: neither an
    // entity nor a light behaviour appears.
    EXPECT_EQ(Add_Child_Prop_Light(*world.sim, shot, Prop_Light_Config_Id(0), glm::vec3(1.0f)), Entity_Handle(ENTITY_NONE));
    EXPECT_EQ(entities.Alive_Count(), alive);
    EXPECT_EQ(int32_t(world.sim->components.Get<Component_Prop_Light_Behaviour>().Count()), lights);

    // None and stale handles change nothing, and log nothing.
    const Entity_Handle gone = entities.Create();
    // Destroyed at once, so `gone` is a stale handle.
    entities.Destroy(gone);
    Log_Capture quiet;
    // Attaching to a childless entity, so any link that slipped through would show as a count
    // above 0.
    Attach_Payload_Child(*world.sim, children[0], Entity_Handle(ENTITY_NONE));
    Attach_Payload_Child(*world.sim, children[0], gone);
    EXPECT_EQ(entities.Get_Children(children[0]).count, 0);
    EXPECT_EQ(quiet.Count("Set_Parent"), 0);
}

TEST_F(Projectile_Test, TheDamageAreaPayloadStartsFromItsDefaults) {
    Damage_Area_Payload payload;
    payload.owner = Owner_Type::player;
    payload.flag = 3;
    // Init overwrites the owner and flag set just before it, so a payload must be filled in after
    // Init, not before.
    Damage_Area_Payload::Init(payload);
    EXPECT_EQ(payload.source, ENTITY_NONE);
    EXPECT_EQ(int32_t(payload.owner), 4);
    EXPECT_EQ(int32_t(payload.action), -2);
    EXPECT_EQ(payload.value, -1);
    EXPECT_EQ(payload.direction, glm::vec2(0.0f));
    EXPECT_EQ(payload.flag, 0);
    EXPECT_EQ(payload.keep_hit_list, 0);
}

}  // namespace
