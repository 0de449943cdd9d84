// The effect spawn operations: what each one posts (type, place, payload) and
// when it posts nothing; the bundles' order; the camera kick; the swipe record;
// and the meteorite's trail, which must stay finite and bounded whatever the
// path and the tweaks.
#include "engine/core/random.h"
#include "game/schema/config_types_damage.h"
#include "game/schema/enums_entity_type.h"
#include "game/sim/camera_processor.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/entity_factory.h"
#include "game/sim/spawn_queue.h"
#include "game/tweaks/tweaks_simulation.h"
#include "spawn_test_support.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Overrides for the configs these tests read: the small explosion's light gets a spawn z offset of
// 0.75, one lightning config posts three bolts and another none, the melee warning row has three
// entries starting 1.0 out, stepping 2.0 and 0.1 s apart, the boost row is empty, and the axe's
// first quick action points at a sensor of size 1.5 that the impact warning radius is built from.
const char* const EFFECT_TWEAKS = R"({
  "Light_Effect_Config": {"generic_explosion_small": {"spawn_z_offset": 0.75}},
  "Lightning_Effect_Config": {"shield_generator_charge": {"spawn_count": 3},
                              "robo_electro_shielding": {"spawn_count": 0}},
  "Direction_Warning_Effect_Config": {
    "basic_melee_attack": {"spawn_count": 3, "spawn_first_distance": 1.0, "spawn_step_distance": 2.0,
                           "spawn_step_delay": 0.1},
    "basic_boost_attack": {"spawn_count": 0}
  },
  "Damage_Action_Config": {"hero_axe_basic_quick_1": {"damage_sensor_id": "default_melee"}},
  "Damage_Sensor_Config": {"default_melee": {"size": 1.5}}
})";


// One spawn point shared by every test. Its z of 1 is what lets the light effect's 0.75 raise show
// up as 1.75, and its x of 5 is the base of the warning row's 7, 11 and 15.
const glm::vec3 AT(5.0f, 6.0f, 1.0f);

// Each test gets its own Spawn_World built from EFFECT_TWEAKS, so queued requests, built entities
// and the random state never carry over between tests.
struct Effect_Spawns_Test : testing::Test {
    Spawn_World world{EFFECT_TWEAKS};
    // Must stay declared after world: members are initialised in declaration order, so world and
    // its sim pointer exist before this reference is bound, and moving it above world would
    // dereference an unbuilt pointer.
    Game_Simulation& sim = *world.sim;

    // The entities the last flush built, in the order they were posted.
    std::vector<Entity_Handle> Flush_Built() {
        // Records the size of the entity-type storage before flushing and treats every record past
        // that index as new. The result only holds if the flush appends to that storage and
        // removes nothing from it, and entities built without a type record are not seen.
        const uint32_t before = sim.components.Get<Component_Entity_Type>().Count();
        world.Flush();
        std::vector<Entity_Handle> built;
        const auto& types = sim.components.Get<Component_Entity_Type>();
        for (uint32_t i = before; i < types.Count(); ++i) built.push_back(types.Handle_At(i));
        return built;
    }
    // Dereferences the type record unchecked, so it is only for entities Flush_Built returned,
    // which all have one.
    int32_t Type(Entity_Handle entity) { return world.Get<Component_Entity_Type>(entity)->type; }
    glm::vec3 Place(Entity_Handle entity) {
        const Component_Position* position = world.Get<Component_Position>(entity);
        // An absent position yields (-1, -1, -1), a value no test places anything at, so a missing
        // position fails the comparison against AT instead of crashing.
        return position ? position->position : glm::vec3(-1.0f);
    }
};

// Runs every single-effect spawner twice. The first call uses its NONE id and must leave the queue
// empty. The second uses a real id and must build exactly one entity of the listed type, either at
// AT or with no position record at all.
TEST_F(Effect_Spawns_Test, EachSingleEffectPostsOneRequestOfItsTypeAndNothingForNone) {
    struct Case {
        const char* what;
        int32_t type;
        // Says whether the built entity carries a position; ambient lighting, camera shake and
        // time delay are expected to have none.
        bool placed;
        // Takes the none flag so one lambda drives both the refused and the accepted call with
        // otherwise identical arguments.
        std::function<void(Game_Simulation&, bool none)> post;
    };
    const Case cases[] = {
        {"emitter", Entity_Type::et_particle_emitter, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Particle_Emitter(s, AT, none ? Particle_Emission_Config_Id::NONE : Particle_Emission_Config_Id(2));
         }},
        {"emitter with value", Entity_Type::et_particle_emitter, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Particle_Emitter_Ex(s, AT, none ? Particle_Emission_Config_Id::NONE : Particle_Emission_Config_Id(2), 8);
         }},
        {"directed emitter", Entity_Type::et_particle_emitter, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Particle_Emitter_Directed(s, AT, glm::vec3(1, 0, 0),
                                             none ? Particle_Emission_Config_Id::NONE : Particle_Emission_Config_Id(2));
         }},
        {"shockwave", Entity_Type::et_shockwave_effect, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Shockwave(s, AT, none ? Particle_Shockwave_Config_Id::NONE : Particle_Shockwave_Config_Id(0));
         }},
        {"ambient lighting", Entity_Type::et_ambient_lighting_effect, false,
         [](Game_Simulation& s, bool none) {
             Spawn_Ambient_Lighting_Effect(s, none ? Ambient_Lighting_Effect_Config_Id::NONE
                                                   : Ambient_Lighting_Effect_Config_Id(0));
         }},
        {"camera shake", Entity_Type::et_camera_shake_effect, false,
         [](Game_Simulation& s, bool none) {
             Spawn_Camera_Shake(s, none ? Camera_Shake_Config_Id::NONE : Camera_Shake_Config_Id(0));
         }},
        {"time delay", Entity_Type::et_time_delay_effect, false,
         [](Game_Simulation& s, bool none) {
             Spawn_Time_Delay(s, none ? Time_Delay_Config_Id::NONE : Time_Delay_Config_Id(0));
         }},
        {"swipe", Entity_Type::et_swipe_animation, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Swipe_Animation(s, AT, none ? Swipe_Animation_Config_Id::NONE : Swipe_Animation_Config_Id(0), 0.5f,
                                   1, 0xFFFF);
         }},
        {"ground splat", Entity_Type::et_ground_splat_circle_effect, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Ground_Splat_Circle(s, AT,
                                       none ? Ground_Splat_Circle_Effect_Config_Id::NONE
                                            : Ground_Splat_Circle_Effect_Config_Id(0),
                                       2.0f, ENTITY_NONE);
         }},
        {"light column", Entity_Type::et_light_column, true,
         [](Game_Simulation& s, bool none) {
             Spawn_Light_Column(s, AT, none ? Light_Column_Config_Id::NONE : Light_Column_Config_Id(0));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Posting NONE first and checking Pending_Spawns before any flush shows the refusal
        // happens at post time, not when the factory builds.
        c.post(sim, true);
        EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);
        c.post(sim, false);
        // Only the real-id call can have reached the queue, so exactly one built entity is
        // expected. A second entity would mean the NONE call got through or the spawner posted
        // more than one request.
        const std::vector<Entity_Handle> built = Flush_Built();
        ASSERT_EQ(built.size(), 1u);
        EXPECT_EQ(Type(built[0]), c.type);
        if (c.placed)
            EXPECT_EQ(Place(built[0]), AT);
        else
            EXPECT_EQ(world.Get<Component_Position>(built[0]), nullptr);
    }
}

// Posts four spawns with distinctive arguments in one batch and reads each built record back,
// relying on Flush_Built's posting order to pair built[i] with the i-th call.
TEST_F(Effect_Spawns_Test, PayloadsCarryTheArgumentsTheFactoryReads) {
    Spawn_Particle_Emitter_Directed(sim, AT, glm::vec3(0.0f, 1.0f, 0.5f), Particle_Emission_Config_Id(4));
    Spawn_Particle_Emitter_Ex(sim, AT, Particle_Emission_Config_Id(4), 12);
    Spawn_Swipe_Animation(sim, AT, Swipe_Animation_Config_Id(0), 1.25f, 1, 0x00051234);
    Spawn_Ground_Splat_Circle(sim, AT, Ground_Splat_Circle_Effect_Config_Id(0), 3.0f, 0x00020017);
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), 4u);
    const Component_Particle_Emitter& directed = *world.Get<Component_Particle_Emitter>(built[0]);
    // The directed emitter carries no sprite override (-1) and keeps the given direction
    // unnormalised. The _Ex form below is the reverse: override 12 and the default upward
    // direction.
    EXPECT_EQ(directed.sprite_override, -1);
    EXPECT_EQ(directed.direction, glm::vec3(0.0f, 1.0f, 0.5f));
    const Component_Particle_Emitter& valued = *world.Get<Component_Particle_Emitter>(built[1]);
    EXPECT_EQ(valued.sprite_override, 12);
    EXPECT_EQ(valued.direction, glm::vec3(0.0f, 0.0f, 1.0f));
    const Component_Swipe_Animation& swipe = *world.Get<Component_Swipe_Animation>(built[2]);
    EXPECT_EQ(swipe.mirror, 1);
    EXPECT_EQ(swipe.follow, 0x00051234u);  // the whole handle: index and generation
    // The swipe's angle argument lands in the position record's rotation, not in the swipe record.
    EXPECT_FLOAT_EQ(world.Get<Component_Position>(built[2])->rotation, 1.25f);
    EXPECT_FLOAT_EQ(world.Get<Component_Ground_Splat_Circle_Effect>(built[3])->radius_parameter, 3.0f);
    // The splat's follow handle is also stored whole, generation bits included.
    EXPECT_EQ(world.Get<Component_Ground_Splat_Circle_Effect>(built[3])->follow, 0x00020017u);
}

// Spawn_Particle_Emitter_Multi is driven by list length. Zero ids or a null list posts nothing,
// one id posts a plain emitter, and two to four post a set. More than four posts a set of the
// first four plus a log line.
TEST_F(Effect_Spawns_Test, AnEmitterListOfOneIsPlainOfManyASetOfTheFirstFourOfNoneNothing) {
    const Particle_Emission_Config_Id ids[6] = {Particle_Emission_Config_Id(1), Particle_Emission_Config_Id(2),
                                                Particle_Emission_Config_Id(3), Particle_Emission_Config_Id(4),
                                                Particle_Emission_Config_Id(5), Particle_Emission_Config_Id(6)};
    Spawn_Particle_Emitter_Multi(sim, AT, ids, 0);
    Spawn_Particle_Emitter_Multi(sim, AT, nullptr, 3);
    // Zero ids, and a null list with a count of 3, are both refused before anything reaches the
    // queue.
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);

    Spawn_Particle_Emitter_Multi(sim, AT, ids, 1);
    Spawn_Particle_Emitter_Multi(sim, AT, ids, 3);
    Log_Capture log;
    // Six ids exceed the set's four slots. The capture is opened just before this call, so the
    // truncation line it holds can only come from here.
    Spawn_Particle_Emitter_Multi(sim, AT, ids, 6);
    EXPECT_TRUE(log.Contains("the first 4 posted"));
    const std::vector<Entity_Handle> built = Flush_Built();
    // Three accepted calls (one, three and six ids) give three entities, in posting order.
    ASSERT_EQ(built.size(), 3u);
    EXPECT_EQ(Type(built[0]), Entity_Type::et_particle_emitter);
    EXPECT_EQ(Type(built[1]), Entity_Type::et_particle_emitter_multi);
    EXPECT_EQ(world.Get<Component_Particle_Emitter_Set>(built[1])->emitters.count, 3);
    const Component_Particle_Emitter_Set& four = *world.Get<Component_Particle_Emitter_Set>(built[2]);
    ASSERT_EQ(four.emitters.count, 4);
    // The fourth slot holds ids[3], so order is kept and ids 5 and 6 are the ones dropped.
    EXPECT_EQ(four.emitters[3].config, 4);
}

// Unlike the other spawners, this one returns a handle: none for NONE, and for a real id an entity
// that is already alive while its request is still pending. Callers can therefore hold it before
// the next flush.
TEST_F(Effect_Spawns_Test, ALightColumnOfNoneReturnsTheNoneHandle) {
    EXPECT_TRUE(Entity_Is_None(Spawn_Light_Column(sim, AT, Light_Column_Config_Id::NONE)));
    const Entity_Handle column = Spawn_Light_Column(sim, AT, Light_Column_Config_Id(0));
    EXPECT_TRUE(world.Alive(column));
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 1);
}

TEST_F(Effect_Spawns_Test, ALightEffectIsRaisedByItsConfiguration) {
    // generic_explosion_small carries the 0.75 z offset from EFFECT_TWEAKS, so with AT.z of 1 the
    // light sits at 1.75.
    Spawn_Light_Effect(sim, AT, Light_Effect_Config_Id::generic_explosion_small, Entity_Handle(3));
    Log_Capture log;
    // An id past the table is logged and posts nothing, which is why only one entity is built
    // below.
    Spawn_Light_Effect(sim, AT, Light_Effect_Config_Id(100000), Entity_Handle(3));
    EXPECT_TRUE(log.Contains("does not exist"));
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_FLOAT_EQ(Place(built[0]).z, 1.75f);
    // The follow target is stored as the raw handle value 3 passed in.
    EXPECT_EQ(world.Get<Component_Light_Effect>(built[0])->follow, 3u);
}

// An effect ends through its own record. With that record's storage full the
// effect is refused whole: its entity goes at once and is never left behind.
TEST_F(Effect_Spawns_Test, AnEffectWhoseStorageIsFullIsRefusedAndLeavesNoEntity) {
    struct Case {
        const char* what;
        std::function<bool(Game_Simulation&, Entity_Handle)> take_one;  // false once the storage is full
        std::function<void(Game_Simulation&)> post;
        // The storage's type name, which begins the refusal log line counted at the end of the
        // case.
        const char* record;
    };
    const Case cases[] = {
        {"emitter",
         [](Game_Simulation& s, Entity_Handle e) {
             return s.components.Get<Component_Particle_Emitter>().Add_Component(e) != nullptr;
         },
         [](Game_Simulation& s) { Spawn_Particle_Emitter_Ex(s, AT, Particle_Emission_Config_Id(2), 0); },
         "Component_Particle_Emitter"},
        {"light effect",
         [](Game_Simulation& s, Entity_Handle e) {
             return s.components.Get<Component_Light_Effect>().Add_Component(e) != nullptr;
         },
         [](Game_Simulation& s) {
             Spawn_Light_Effect(s, AT, Light_Effect_Config_Id::generic_explosion_small, Entity_Handle(3));
         },
         "Component_Light_Effect"},
        {"light column",
         [](Game_Simulation& s, Entity_Handle e) {
             return s.components.Get<Component_Light_Column>().Add_Component(e) != nullptr;
         },
         [](Game_Simulation& s) { Spawn_Light_Column(s, AT, Light_Column_Config_Id(0)); },
         "Component_Light_Column"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh world for each case, since a storage filled to capacity would otherwise carry
        // over into the next case and into the fixture's world.
        Spawn_World fresh{EFFECT_TWEAKS};
        Game_Simulation& s = *fresh.sim;
        {
            // Filling the storage makes the last Add_Component fail. Any line logged during the
            // fill goes into this scoped capture, so it cannot be counted by the capture opened
            // later.
            Log_Capture quiet;
            for (;;) {
                const Entity_Handle filler = s.entities->Create();
                // If the entity table runs out before the record storage does, the assertion stops
                // the case instead of looping on none handles.
                ASSERT_FALSE(Entity_Is_None(filler));
                if (!c.take_one(s, filler)) {
                    // The filler that found the storage full holds no record, so it is destroyed
                    // again. Every remaining filler owns one record, and the storage stays exactly
                    // full.
                    s.entities->Destroy(filler);
                    break;
                }
            }
        }
        // Counted after the fill so the comparisons below see only the entity the spawn itself
        // creates.
        const int32_t alive = s.entities->Alive_Count();
        Log_Capture log;
        c.post(s);
        // The spawner creates the entity as soon as it posts, before any flush, so the count is
        // already one higher.
        ASSERT_EQ(s.entities->Alive_Count(), alive + 1);
        fresh.Flush();
        // The first flush builds and refuses the effect. The destroy that this refusal queues runs
        // only on the second flush, so after one flush the entity would still be alive.
        fresh.Flush();  // the refusal's destroy
        EXPECT_EQ(s.entities->Alive_Count(), alive) << "the refused effect's entity is gone";
        // Exactly one line: the refusal is reported once, not once per flush.
        EXPECT_EQ(log.Count(std::string(c.record) + ", whose storage is full; not built"), 1);
    }
}

// Spawn_Swipe_Animation_Facing picks one of two configs and a mirror flag from the direction, and
// stores the direction's angle as the rotation. The rows walk round the circle with the angle each
// direction has under atan2(y, x).
TEST_F(Effect_Spawns_Test, ASwipeFacesItsDirectionByQuadrant) {
    // Passed as the fourth and fifth arguments below; each row's id column says which of the two
    // that direction must pick.
    const Swipe_Animation_Config_Id upper = Swipe_Animation_Config_Id(0), other = Swipe_Animation_Config_Id(1);
    struct Row {
        glm::vec2 direction;
        Swipe_Animation_Config_Id id;
        uint8_t mirror;
    };
    const Row rows[] = {
        {{1.0f, 0.0f}, upper, 0},    // 0
        {{1.0f, 1.0f}, upper, 1},    // pi/4: the mirror turns at pi/4
        {{0.0f, 1.0f}, upper, 1},    // pi/2
        {{-1.0f, 0.1f}, other, 1},   // nearly pi
        {{-0.9f, -1.0f}, other, 0},  // just past -3pi/4: not mirrored
        {{0.0f, -1.0f}, other, 0},   // -pi/2
    };
    // All six are posted in one batch, so built[i] pairs with rows[i] by posting order.
    for (const Row& row : rows) Spawn_Swipe_Animation_Facing(sim, AT, row.direction, upper, other);
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), std::size(rows));
    for (size_t i = 0; i < built.size(); ++i) {
        SCOPED_TRACE(i);
        const Component_Swipe_Animation& swipe = *world.Get<Component_Swipe_Animation>(built[i]);
        EXPECT_EQ(swipe.config, rows[i].id);
        EXPECT_EQ(swipe.mirror, rows[i].mirror);
        // Without a follow argument the swipe follows nothing.
        EXPECT_EQ(swipe.follow, Entity_Handle(ENTITY_NONE));
        // The rotation is exactly atan2(y, x) of the unnormalised direction, for example pi/4 for
        // (1, 1).
        EXPECT_FLOAT_EQ(world.Get<Component_Position>(built[i])->rotation,
                        std::atan2(rows[i].direction.y, rows[i].direction.x));
    }
    // (1, 0) selects the first config, here NONE, so nothing is posted even though the other
    // config is valid.
    Spawn_Swipe_Animation_Facing(sim, AT, glm::vec2(1.0f, 0.0f), Swipe_Animation_Config_Id::NONE, other);
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);
}

// Init must take exactly one value from the generator, for the first frame, and reset the swipe's
// running state. A second draw would shift every random value drawn after it.
TEST_F(Effect_Spawns_Test, TheSwipeRecordTakesOneStepOfTheGenerator) {
    Random_Generator generator(99), copy(99);
    Component_Swipe_Animation swipe;
    // Age and timer are made non-zero before Init, so the zero checks below show a reset rather
    // than a default.
    swipe.age = 3.0f;
    swipe.frame_timer = 2.0f;
    swipe.Init(generator, Swipe_Animation_Config_Id(0), 1, 0xABCDEF);
    EXPECT_EQ(swipe.frame, copy.Next());  // a random first frame
    // Equal states after one Next on the copy mean Init drew once and only once.
    EXPECT_EQ(generator.state, copy.state);
    EXPECT_EQ(swipe.follow, 0xABCDEFu);
    EXPECT_EQ(swipe.age, 0.0f);
    EXPECT_EQ(swipe.frame_timer, 0.0f);
}

// Config 0 posts three bolts, from spawn_count 3 in the tweaks. Config 1's count of 0 and NONE
// post nothing, so all three built entities come from the first call.
TEST_F(Effect_Spawns_Test, LightningPostsItsCountOfBoltsWithTheirOwnLifetimes) {
    Spawn_Lightning_Effect(sim, AT, Lightning_Effect_Config_Id(0));
    Spawn_Lightning_Effect_Between(sim, AT, glm::vec3(9.0f), Lightning_Effect_Config_Id(1));  // count 0
    Spawn_Lightning_Effect(sim, AT, Lightning_Effect_Config_Id::NONE);
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), 3u);
    for (const Entity_Handle bolt : built) {
        EXPECT_EQ(Type(bolt), Entity_Type::et_lightning_effect);
        const Component_Lightning_Effect& record = *world.Get<Component_Lightning_Effect>(bolt);
        // Each bolt starts collapsed onto AT with a zero middle point and seed 0, its shape left
        // to the first update.
        EXPECT_EQ(record.base_start, AT);
        EXPECT_EQ(record.base_middle, glm::vec3(0.0f));
        EXPECT_EQ(record.base_end, AT);
        EXPECT_EQ(record.current_end, AT);
        EXPECT_EQ(record.seed, 0u);  // shaped by its first step
    }
    // The three bolts of one call draw their lifetimes separately, so the first two differ.
    EXPECT_NE(world.Get<Component_Lightning_Effect>(built[0])->lifetime,
              world.Get<Component_Lightning_Effect>(built[1])->lifetime);
}

TEST_F(Effect_Spawns_Test, AWarningRowStepsOutAlongTheDirectionAndLater) {
    Spawn_Basic_Melee_Attack_Warnings(sim, AT, glm::vec2(2.0f, 0.0f));
    Spawn_Basic_Boost_Attack_Warnings(sim, AT, glm::vec2(2.0f, 0.0f));  // count 0
    Log_Capture log;
    // An unknown row config is logged and posts nothing, so only the melee row's three entities
    // are built.
    Spawn_Direction_Warning_Row(sim, Direction_Warning_Effect_Config_Id(5000), AT, glm::vec2(1.0f, 0.0f));
    EXPECT_TRUE(log.Contains("does not exist"));
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), 3u);
    const float xs[3] = {7.0f, 11.0f, 15.0f};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Place(built[size_t(i)]), glm::vec3(xs[i], 6.0f, 1.0f));
        EXPECT_FLOAT_EQ(world.Get<Component_Direction_Warning>(built[size_t(i)])->delay, 0.1f * float(i));
    }
}

// A valid action builds a warning whose radius comes from the action's damage sensor. An action
// outside the table, an action whose sensor is none, or an unknown warning config each return the
// none handle and post nothing.
TEST_F(Effect_Spawns_Test, AnImpactWarningTakesItsRadiusFromTheActionsSensorAndChecksItsIds) {
    const Entity_Handle warning = Spawn_Impact_Warning(sim, AT, Impact_Warning_Effect_Config_Id(0), 0.5f,
                                                       Damage_Action_Config_Id::hero_axe_basic_quick_1);
    EXPECT_TRUE(world.Alive(warning));
    Log_Capture log;
    EXPECT_TRUE(Entity_Is_None(Spawn_Impact_Warning(sim, AT, Impact_Warning_Effect_Config_Id(0), 0.5f,
                                                    Damage_Action_Config_Id(-2))));
    EXPECT_TRUE(Entity_Is_None(Spawn_Impact_Warning(sim, AT, Impact_Warning_Effect_Config_Id(0), 0.5f,
                                                    Damage_Action_Config_Id(7))));  // its sensor is none
    EXPECT_TRUE(Entity_Is_None(Spawn_Impact_Warning_Ex(sim, AT, Impact_Warning_Effect_Config_Id(9999), 0.5f, 1.0f)));
    // Three refusals but only two "does not exist" lines, so one of the three is reported with a
    // different message.
    EXPECT_EQ(log.Count("does not exist"), 2);
    const std::vector<Entity_Handle> built = Flush_Built();
    ASSERT_EQ(built.size(), 1u);
    // The sensor size of 1.5 from the tweaks is halved and widened by 0.25: 1.5 * 0.5 + 0.25 =
    // 1.0.
    EXPECT_FLOAT_EQ(world.Get<Component_Impact_Warning>(warning)->radius, 1.5f * 0.5f + 0.25f);
    EXPECT_FLOAT_EQ(world.Get<Component_Impact_Warning>(warning)->delay, 0.5f);
}

// The bundle posts five requests in a fixed order, and Flush_Built returns them in that posting
// order.
TEST_F(Effect_Spawns_Test, TheSmallExplosionIsThreeEmittersAFlashAndAShakeInThatOrder) {
    Spawn_Generic_Explosion_Small(sim, AT);
    const std::vector<Entity_Handle> built = Flush_Built();
    std::vector<int32_t> types;
    for (const Entity_Handle entity : built) types.push_back(Type(entity));
    EXPECT_EQ(types, (std::vector<int32_t>{Entity_Type::et_particle_emitter, Entity_Type::et_particle_emitter, Entity_Type::et_particle_emitter,
                                           Entity_Type::et_light_effect, Entity_Type::et_camera_shake_effect}));
    // The bundle's flash follows no entity.
    EXPECT_EQ(world.Get<Component_Light_Effect>(built[3])->follow, Entity_Handle(ENTITY_NONE));
}

TEST_F(Effect_Spawns_Test, ADamageReactionPlaysItsSoundsEmittersLightsAndShake) {
    // A reaction with two emitter ids (one of them NONE), one light and one shake.
    Damage_Audiovisual_Vs reaction;
    reaction.pfx.Push(Particle_Emission_Config_Id(3));
    reaction.pfx.Push(Particle_Emission_Config_Id::NONE);
    reaction.light.Push(Light_Effect_Config_Id::generic_explosion_small);
    reaction.camera_shake = Camera_Shake_Config_Id(1);
    Play_Damage_Audiovisual_Vs(sim, AT, reaction);
    std::vector<int32_t> types;
    for (const Entity_Handle entity : Flush_Built()) types.push_back(Type(entity));
    // The NONE emitter entry is skipped, leaving one emitter, then the light, then the shake.
    EXPECT_EQ(types, (std::vector<int32_t>{Entity_Type::et_particle_emitter, Entity_Type::et_light_effect, Entity_Type::et_camera_shake_effect}));

    Log_Capture log;
    // Unknown damage and loot configs each log once and post nothing.
    Play_Generic_Death_Audiovisual(sim, AT, Damage_Audiovisual_Config_Id(100000));
    Spawn_Loot_Spawn_Effects(sim, Loot_Config_Id(100000), AT);
    EXPECT_EQ(log.Count("does not exist"), 2);
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);
}

// A camera kick is handed straight to the camera processor rather than queued. NONE leaves the
// processor's kick at NONE.
TEST_F(Effect_Spawns_Test, ACameraKickReachesTheCameraAndNoneDoesNot) {
    // dynamic_cast gives null if the processor in that slot is not a Camera_Processor, and the
    // assertion then stops the test.
    const auto* camera = dynamic_cast<const Camera_Processor*>(sim.Processor(SIM_PROCESSOR_CAMERA));
    ASSERT_NE(camera, nullptr);
    Camera_Kick(sim, Camera_Kick_Config_Id::NONE, glm::vec2(1.0f, 0.0f));
    EXPECT_EQ(camera->Get_Kick(), Camera_Kick_Config_Id::NONE);
    Camera_Kick(sim, Camera_Kick_Config_Id(1), glm::vec2(0.0f, -1.0f));
    EXPECT_EQ(camera->Get_Kick(), Camera_Kick_Config_Id(1));
    EXPECT_EQ(camera->Get_Kick_Vector(), glm::vec2(0.0f, -1.0f));
    // The kick went to the processor without touching the spawn queue.
    EXPECT_EQ(sim.spawn_queue->Pending_Spawns(), 0);
}

// ---- The meteorite's trail

struct Tweak_Values {
    // Snapshots the two meteorite ribbon tweaks when constructed and writes them back in the
    // destructor. A test that changes these globals therefore leaves them as it found them, even
    // when an assertion returns early.
    float interval = objects__meteorite__ribbon_point_interval;
    float offset = objects__meteorite__ribbon_random_offset;
    ~Tweak_Values() {
        objects__meteorite__ribbon_point_interval = interval;
        objects__meteorite__ribbon_random_offset = offset;
    }
};

// Counts the points held in the ring as head minus tail, masked to the ring size, which needs
// RIBBON_RING_SIZE to be a power of two. For example, with a size of 32, head 2 and tail 30 give
// (2 - 30) & 31 = 4. Head equal to tail counts as empty, so a full ring holds one point less than
// its size.
int32_t Ring_Count(const Component_Ribbon& ribbon) { return (ribbon.head - ribbon.tail) & (RIBBON_RING_SIZE - 1); }

// The path runs from z 10 down to 0 with an interval of 0.5. At z 8.9 the trail has points at z
// 9.5, 9.0 and 8.5, with the mark left at 1.5. At z 8.0 only the point for 2.0 travelled is added.
TEST_F(Effect_Spawns_Test, TheTrailAddsAPointEachIntervalTravelledAcrossThePath) {
    Tweak_Values restore;
    // Set after restore is constructed, so its destructor puts the old values back.
    objects__meteorite__ribbon_point_interval = 0.5f;
    objects__meteorite__ribbon_random_offset = 0.1f;
    Random_Generator generator(5);
    Component_Ribbon ribbon;
    float mark = 0.0f;
    const glm::vec3 start(0.0f, 0.0f, 10.0f), target(0.0f, 0.0f, 0.0f);
    // The mark carries the distance of the last laid point from one call to the next; a new trail
    // starts it at 0.
    Meteorite_Ribbon_Add_Points(sim, generator, ribbon, start, target, glm::vec3(0.0f, 0.0f, 8.9f), mark);
    EXPECT_EQ(Ring_Count(ribbon), 3);  // 0.5, 1.0, 1.5 passed 1.1
    EXPECT_FLOAT_EQ(mark, 1.5f);
    Meteorite_Ribbon_Add_Points(sim, generator, ribbon, start, target, glm::vec3(0.0f, 0.0f, 8.0f), mark);
    EXPECT_EQ(Ring_Count(ribbon), 4);
    // A new ring starts at index 0, so the four points sit at indices 0 to 3, at z 9.5, 9.0, 8.5
    // and 8.0.
    for (int i = 0; i < 4; ++i) {
        const glm::vec3 point = ribbon.points[i];
        EXPECT_NEAR(point.z, 10.0f - 0.5f * float(i + 1), 1e-4f);
        // The sideways jitter stays within 1.5 times the 0.1 random offset in the x-y plane, which
        // lies across this vertical path.
        EXPECT_LE(std::abs(point.x) + std::abs(point.y), 0.1f * 1.5f);
    }
}

// An interval of 0.1 over 500 units would lay about 5000 points. The ring keeps only the newest,
// one short of its size, and the newest point sits at the mark.
TEST_F(Effect_Spawns_Test, ALongStretchKeepsTheNewest32PointsAndTheRingDropsTheOldest) {
    Tweak_Values restore;
    objects__meteorite__ribbon_point_interval = 0.1f;
    // A zero random offset puts every point exactly on the x axis, so the newest point's x can be
    // compared with the mark.
    objects__meteorite__ribbon_random_offset = 0.0f;
    Random_Generator generator(5);
    Component_Ribbon ribbon;
    float mark = 0.0f;
    const glm::vec3 start(0.0f, 0.0f, 0.0f), target(1000.0f, 0.0f, 0.0f);
    Meteorite_Ribbon_Add_Points(sim, generator, ribbon, start, target, glm::vec3(500.0f, 0.0f, 0.0f), mark);
    EXPECT_EQ(Ring_Count(ribbon), RIBBON_RING_SIZE - 1);
    EXPECT_GE(mark, 500.0f);
    // The slot just behind head, wrapped with the same mask, holds the newest point.
    const int32_t newest = (ribbon.head - 1) & (RIBBON_RING_SIZE - 1);
    EXPECT_NEAR(ribbon.points[newest].x, mark, 1e-2f);
}

// Degenerate inputs must neither hang nor write NaN: a zero or negative interval, a path of zero
// length, and a path running straight along z in either direction.
TEST_F(Effect_Spawns_Test, NoIntervalNoPathOrAPathAlongTheViewGiveNoNaN) {
    Tweak_Values restore;
    // One generator is shared by every case here; the checks do not depend on the values it
    // yields.
    Random_Generator generator(5);
    for (const float interval : {0.0f, -1.0f}) {
        // With a zero or negative interval no point is laid and the mark stays at 0, rather than
        // the loop running for ever.
        objects__meteorite__ribbon_point_interval = interval;
        Component_Ribbon ribbon;
        float mark = 0.0f;
        Meteorite_Ribbon_Add_Points(sim, generator, ribbon, glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -5.0f),
                                    glm::vec3(0.0f, 0.0f, -3.0f), mark);
        EXPECT_EQ(Ring_Count(ribbon), 0);
        EXPECT_EQ(mark, 0.0f);
    }
    objects__meteorite__ribbon_point_interval = 0.25f;
    {
        Component_Ribbon ribbon;
        float mark = 0.0f;
        // Start equal to target gives no path direction, so nothing is added even though the
        // current position differs from both.
        Meteorite_Ribbon_Add_Points(sim, generator, ribbon, glm::vec3(3.0f), glm::vec3(3.0f), glm::vec3(4.0f), mark);
        EXPECT_EQ(Ring_Count(ribbon), 0);
    }
    // Straight down (along a top-down view) and straight up: the side falls back
    // to another axis rather than to nothing.
    for (const glm::vec3 target : {glm::vec3(0.0f, 0.0f, -10.0f), glm::vec3(0.0f, 0.0f, 10.0f)}) {
        Component_Ribbon ribbon;
        float mark = 0.0f;
        // 0.2 of a 10-unit path is 2.0 travelled; at an interval of 0.25 that is eight points,
        // each of which must be finite.
        Meteorite_Ribbon_Add_Points(sim, generator, ribbon, glm::vec3(0.0f), target, target * 0.2f, mark);
        EXPECT_EQ(Ring_Count(ribbon), 8);
        for (int i = 0; i < Ring_Count(ribbon); ++i) {
            EXPECT_TRUE(std::isfinite(ribbon.points[i].x));
            EXPECT_TRUE(std::isfinite(ribbon.points[i].y));
            EXPECT_TRUE(std::isfinite(ribbon.points[i].z));
        }
    }
}

}  // namespace
