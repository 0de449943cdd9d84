#pragma once
// Every small sprite particle of the game: sparks, smoke, debris, dust. Gameplay
// posts emitter entities (single, multi and shockwave rings); the manager turns
// them into particles, moves, bounces, animates and colours those, and writes
// each visible one as a sprite into the frame output.
//
// Per step: Update_Emitters runs inside the prepare task right after the spawn
// queue flush and queues spawn requests; Execute (an output-phase task) waits
// for the prepare task, creates the queued particles (culled against the view
// of the step before), moves them, then waits for the camera and the
// visibility pass and writes the sprites lit by the level's light.
//
// All storage is in the object (one allocation); a step allocates nothing.
#include "engine/core/random.h"
#include "engine/tasks/game_task.h"
#include "game/sim/camera_view.h"
#include "game/sim/game_simulation.h"
#include "game/sim/repeat_log.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

struct Particle_Emission_Config;
struct Simulator_Frame_Output;
struct Spatial_Id_Grid;
struct Tweak_DB;

enum {
    PARTICLE_CAPACITY = 2048,
    PARTICLE_REQUEST_CAPACITY = 1024,
    PARTICLE_DISC_POINTS = 1024,
    // One request never makes more attempts than this, however many it asks for.
    PARTICLE_REQUEST_ATTEMPT_CAP = 2048,
};

struct Simple_Particle {
    glm::vec3 position;
    glm::vec3 velocity;     // world units per second
    float rotation;         // radians
    float rotation_speed;   // radians per second
    float age;              // seconds
    float frame_timer;      // towards the next animation frame
    uint8_t frame;
    uint8_t emission_config;  // Particle_Emission_Config_Id
    uint16_t sprite;          // drawn now
};

struct Particle_Spawn_Request {
    int32_t emission_config;
    int32_t sprite_override;  // -1: the configuration's sprite
    glm::vec3 position;
    glm::vec3 direction;  // need not be unit length
    int32_t count;
};

class Simple_Particle_Manager final : public Game_Task, public Particle_Emitter_Update {
public:
    explicit Simple_Particle_Manager(Game_Simulation& simulation);

    // Inside the prepare task, after the flush: shockwaves, then single
    // emitters, then multi-emitters queue their emissions and age.
    void Update_Emitters(Game_Task* task) override;
    void Execute() override;

    // The steps of Execute, in its order.
    void Spawn_Requested_Particles(const Tweak_DB& configuration);
    void Update_Particles(const Tweak_DB& configuration, float dt);
    // Lit particles take the sun and the point lights the visibility pass filed
    // in their cell (`lights`; none when null), as the level's sprites do.
    void Output_Sprites(const Tweak_DB& configuration, Simulator_Frame_Output& output, const Spatial_Id_Grid* lights);

    // Emission count of configuration `config` for one step of `dt`, queued as one request.
    void Queue_Emission(const Particle_Emission_Config& config, int32_t id, int32_t sprite_override,
                        const glm::vec3& position, const glm::vec3& direction, float dt);
    void Add_Spawn_Request(const Particle_Spawn_Request& request);

    Game_Simulation* owner;
    Simple_Particle particles[PARTICLE_CAPACITY];
    int32_t particle_count = 0;
    Random_Generator random;
    Random_Disc_Points disc_points;
    Camera_View camera;  // the view the next spawns are culled against
    Particle_Spawn_Request requests[PARTICLE_REQUEST_CAPACITY];
    int32_t request_count = 0;

private:
    void Update_Shockwaves(const Tweak_DB& configuration, float dt);
    void Update_Single_Emitters(const Tweak_DB& configuration, float dt);
    void Update_Multi_Emitters(const Tweak_DB& configuration, float dt);
    // False (logged the first times) for an id outside the emission table.
    bool Check_Emission(int32_t id);

    Repeat_Log bad_ids;
};

std::shared_ptr<Game_Task> Create_Simple_Particle_Manager(Game_Simulation& simulation);
