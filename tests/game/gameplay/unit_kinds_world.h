#pragma once
// A small world for the kind behaviours: units put together from their records,
// a real sensor step for what they sense, group targets set by hand and the
// animation flags the test scripts. The test calls one behaviour at a time and
// reads what it asked for.
#include "engine/core/random.h"
#include "fight_world.h"
#include "game/gameplay/unit_kinds.h"
#include "game/sim/animation_state_machine.h"
#include "game/sim/entity_factory.h"
#include "game/sim/entity_manager.h"
#include "game/sim/sensor_categories.h"
#include "game/sim/sensor_processor.h"
#include "game/sim/spawn_queue.h"

#include <memory>

struct Kind_World : Fight_World {
    explicit Kind_World(const char* tweaks = "{}") : Fight_World(tweaks) {
        sensors = Sensor_Processor::Create(*sim);
        group = sim->entities->Create();
        sim->components.Get<Unit_Group_Targeting>().Add_Component(group);
    }
    ~Kind_World() { sim->sensor_processor = nullptr; }

    // An enemy unit of `config` with its kind's record, a sensing child, a
    // marker child and an animation machine; member `slot` of the test's group.
    template <typename Record>
    Entity_Handle Add_Kind_Unit(glm::vec3 at, Unit_Config_Id config, int32_t owner = 1) {
        const Entity_Handle unit = Add_Unit(at, int32_t(config), owner);
        State(unit).state = 1;
        sim->components.Get<Record>().Add_Component(unit);
        sim->components.Get<Component_Animation_State_Machine>().Add_Component(unit);
        const Entity_Handle eyes = Create_Child_Entity_At(*sim, unit, at);
        Component_Sensor* sensor = sim->components.Get<Component_Sensor>().Add_Component(eyes);
        sensor->category = owner == 1 ? SENSOR_CATEGORY_ENEMY_DETECT_UNITS : SENSOR_CATEGORY_PLAYER_DETECT_UNITS;
        sensor->size = 2.0f;
        Unit_Group_Member* member = sim->components.Get<Unit_Group_Member>().Add_Component(unit);
        member->group = group;
        member->slot = int32_t(Targeting().targets.count);
        Targeting().targets.Push(ENTITY_NONE);
        return unit;
    }
    // A unit the sensors of the other side see, with a body sensor.
    Entity_Handle Add_Victim(glm::vec3 at, int32_t owner = 0, float health = 100.0f) {
        const Entity_Handle victim = Add_Unit(at, int32_t(Unit_Config_Id::unit_soldier_melee), owner, health);
        Component_Sensor* body = sim->components.Get<Component_Sensor>().Add_Component(victim);
        body->category = owner == 0 ? SENSOR_CATEGORY_PLAYER : SENSOR_CATEGORY_ENEMY;
        body->size = 0.3f;
        return victim;
    }
    template <typename Record>
    Record& Kind(Entity_Handle unit) {
        return sim->components.Get<Record>().Get_Component(unit);
    }
    Component_Animation_State_Machine& Animation(Entity_Handle unit) {
        return sim->components.Get<Component_Animation_State_Machine>().Get_Component(unit);
    }
    Unit_Group_Targeting& Targeting() { return sim->components.Get<Unit_Group_Targeting>().Get_Component(group); }
    void Set_Group_Target(Entity_Handle unit, Entity_Handle target) {
        Targeting().targets[uint32_t(sim->components.Get<Unit_Group_Member>().Get_Component(unit).slot)] = target;
    }
    void Move(Entity_Handle entity, glm::vec3 at) { sim->components.Get<Component_Position>().Get_Component(entity).position = at; }
    glm::vec3 Where(Entity_Handle entity) { return sim->components.Get<Component_Position>().Get_Component(entity).position; }
    // The sensors look once, at where everything stands now.
    void Sense() { static_cast<Sensor_Processor*>(sensors.get())->Run_Step(); }
    void Forget_Senses() {
        Component_Pool_Of<Component_Sensor>& pool = sim->components.Get<Component_Sensor>();
        for (uint32_t i = 0; i < pool.Count(); ++i) pool.Record_At(i).detected_count = 0;
    }

    // One call of the behaviour; the weapon is idle unless the test says.
    Unit_AI_Output Call(Entity_Handle unit, Unit_Behaviour behaviour, float dt = 1.0f / 60.0f) {
        Unit_AI_Output output;
        Unit_AI_Context context{sim.get(), &random, dt, unit,
                                &sim->components.Get<Component_Position>().Get_Component(unit), &State(unit), &output};
        behaviour(context);
        return output;
    }
    // Calls until `done` holds or `seconds` pass; the seconds it took (or -1).
    template <typename Done>
    float Run_Until(Entity_Handle unit, Unit_Behaviour behaviour, float seconds, Done done, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds; t += dt) {
            Call(unit, behaviour, dt);
            if (done()) return t + dt;
        }
        return -1.0f;
    }

    std::shared_ptr<Game_Task> sensors;
    Entity_Handle group = ENTITY_NONE;
    Random_Generator random{5};
};
