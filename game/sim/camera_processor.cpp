/*
 * Each step, Update_View combines three things into one target point: the shake offset from
 * Evaluate_Shakes, the running kick, and the hero, focus or menu-centre position. Build_View then
 * turns that target into matrices, screen factors and a visible cell range, and copies them into
 * the frame output. Kick, Set_Focus and Release_Focus only change state that the next Update_View
 * reads. The `warned` bits are shared by every range check, so each kind of bad value is logged at
 * most once per processor.
 */
#include "game/sim/camera_processor.h"

#include "engine/core/log.h"
#include "engine/core/view_matrix.h"
#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/tweak_db.h"
#include "game/sim/effect_spawns.h"
#include "game/sim/frame_output.h"
#include "game/sim/spawn_queue.h"
#include "game/sim/game_simulation.h"
#include "game/sim/hero_records.h"
#include "game/sim/level_manager.h"
#include "game/sim/simulation_input.h"
#include "game/sim/time_control.h"
#include "game/tweaks/tweaks_simulation.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>

#include <cmath>

namespace {

// Each entry of the id list expands to +1, so a list of three ids yields 0 +1 +1 +1 = 3. These
// counts bound the shake and kick ids below.
#define HM_COUNT_ONE(name) +1
constexpr int32_t CAMERA_SHAKE_CONFIG_ID_COUNT = 0 HM_CAMERA_SHAKE_CONFIG_ID_LIST(HM_COUNT_ONE);
constexpr int32_t CAMERA_KICK_CONFIG_ID_COUNT = 0 HM_CAMERA_KICK_CONFIG_ID_LIST(HM_COUNT_ONE);
#undef HM_COUNT_ONE

constexpr float PI = 3.14159265358979f;
constexpr float SQRT_2 = 1.41421356f;

enum Warning : uint32_t {
    WARN_ZOOM = 1u << 0,
    WARN_ANGLE = 1u << 1,
    WARN_HEIGHT = 1u << 2,
    WARN_DEPTH = 1u << 3,
    WARN_ASPECT = 1u << 4,
    WARN_SHAKE_ID = 1u << 5,
    WARN_KICK_ID = 1u << 6,
};

// A value the view cannot be built from (a zero zoom from a save, a flat angle
// from the tweaks) is held to the range below and logged once per level.
float Held(float value, float low, float high, uint32_t warning, uint32_t& warned, const char* what) {
    const bool inside = value >= low && value <= high;  // false for NaN too
    if (inside) return value;
    if (!(warned & warning)) {
        warned |= warning;
        Log_Message("Camera_Processor: %s %g is outside %g to %g; held to the range", what, double(value), double(low),
                    double(high));
    }
    // NaN fails both the range test and value > high, so it falls to low. A zoom of 0 against 0.05
    // to 20 becomes 0.05.
    return value > high ? high : low;
}

// The envelope's value at elapsed / time; an effect without duration is over at once.
struct Envelope_Point {
    float u;
    float value;
};

Envelope_Point Evaluate_Effect(const Envelope_Simple& strength, float time, float elapsed) {
    // u is the fraction of the effect elapsed; callers end the effect once u reaches 1. With time
    // 0.5 and elapsed 0.25, u is 0.5.
    const float u = time > 0.0f ? elapsed / time : 1.0f;
    return {u, strength.Evaluate(u)};
}

// Without a configuration, or with an id it does not know, a default-constructed
// Camera_Shake_Config is used.
Camera_Shake_Config Shake_Config(const Game_Simulation& simulation, int32_t id) {
    if (simulation.configuration)
        if (const Camera_Shake_Config* config = simulation.configuration->Get_Camera_Shake_Config(Camera_Shake_Config_Id(id)))
            return *config;
    return Camera_Shake_Config();
}

float Draw_Axis(Random_Generator& random, float amplitude) {
    const float a = std::fabs(amplitude);
    // The draw is scaled by 1 / 2^32, so a 32-bit draw gives r in [0, 1) and a result in [-a, a).
    // The sign of the amplitude is dropped.
    const float r = float(double(random.Next()) * (1.0 / 4294967296.0));
    return -a + 2.0f * a * r;
}

}  // namespace

Camera_Processor::Camera_Processor(Game_Simulation* owner_)
    : Game_Processor(owner_), view(), random(owner_->random ? owner_->random->Next() : 0u) {
    Init_Camera_View(view);
    const glm::ivec2 cells = Level_Manager::Get_Level_Size(*owner);
    // Until a hero is found, the view looks at the middle of the level.
    last_hero = glm::vec2(float(cells.x) * 0.5f, float(cells.y) * 0.5f);
    Update_View(0.0001f);
}

Camera_Processor::~Camera_Processor() = default;

// Raw rather than scaled step time, so shakes, kicks and focus blends run at their own pace
// whatever the time scale.
void Camera_Processor::Process(Game_Task*) { Update_View(owner->Time().raw_dt); }

void Camera_Processor::Kick(Camera_Kick_Config_Id id, glm::vec2 vector) {
    // An unknown id is logged once and leaves the running kick untouched.
    if (int32_t(id) < 0 || int32_t(id) >= CAMERA_KICK_CONFIG_ID_COUNT) {
        if (!(warned & WARN_KICK_ID)) Log_Message("Camera_Processor::Kick: %d is no camera kick; ignored", int(id));
        warned |= WARN_KICK_ID;
        return;
    }
    kick = id;
    kick_elapsed = 0.0f;
    kick_vector = vector;
}

float Camera_Processor::Focus_Blend() const {
    if (blend_duration > 0.0f) {
        // Linear from blend_from to blend_to, held at t = 1. From 0 to 1 over 2 s with 0.5 s
        // elapsed gives 0.25. With no duration it is blend_to at once.
        const float t = blend_elapsed / blend_duration;
        return blend_from + (blend_to - blend_from) * (t < 1.0f ? t : 1.0f);
    }
    return blend_to;
}

void Camera_Processor::Set_Focus(glm::vec3 point, float duration) {
    focus = point;
    // Read before blend_to and the timers change, because Focus_Blend reads them. A new focus
    // during a release therefore starts where the view stands, without a jump.
    blend_from = Focus_Blend();
    blend_to = 1.0f;
    blend_duration = duration;
    blend_elapsed = 0.0f;
}

void Camera_Processor::Release_Focus() {
    blend_from = Focus_Blend();
    blend_to = 0.0f;
    blend_duration = 0.5f;
    blend_elapsed = 0.0f;
}

glm::vec2 Camera_Processor::Evaluate_Shakes(float dt) {
    glm::vec2 offset(0.0f, 0.0f);
    // With shakes disabled, none advance or get counted, so their timers stand still until shakes
    // are enabled again.
    if (camera__shake__debug_disable_shakes) return offset;
    if (camera__shake__debug_trigger_shake) {
        camera__shake__debug_trigger_shake = false;
        Spawn_Camera_Shake(*owner, Camera_Shake_Config_Id(camera__shake__debug_trigger_shake_idx));
    }
    Component_Pool_Of<Component_Camera_Shake>& shakes = owner->components.Get<Component_Camera_Shake>();
    for (uint32_t i = 0; i < shakes.Count(); ++i) {
        Component_Camera_Shake& shake = shakes.Record_At(i);
        const Entity_Handle handle = shakes.Handle_At(i);
        // Every shake the camera meets counts as started once, whoever posted it,
        // so started always equals ended plus the shakes still alive.
        if (!shake.counted) {
            shake.counted = true;
            ++shakes_started;
        }
        if (shake.config < 0 || shake.config >= CAMERA_SHAKE_CONFIG_ID_COUNT) {
            if (!(warned & WARN_SHAKE_ID))
                Log_Message("Camera_Processor: shake %08x names no camera shake (%d); it ends", handle, int(shake.config));
            warned |= WARN_SHAKE_ID;
            // The destroy is posted only on the first pass; elapsed = -1 marks it so later steps
            // skip it until the flush.
            if (shake.elapsed >= 0.0f) {
                owner->spawn_queue->Post_Destroy(handle);
                ++shakes_ended;
            }
            shake.elapsed = -1.0f;  // posted once
            continue;
        }
        if (shake.elapsed < 0.0f) continue;  // already ended, waiting for the flush
        const Camera_Shake_Config config = Shake_Config(*owner, shake.config);
        const Envelope_Point point = Evaluate_Effect(config.strength, config.time, shake.elapsed);
        for (int axis = 0; axis < 2; ++axis) {
            const float value = Draw_Axis(random, point.value);
            // Shakes do not add up; on each axis the draw with the largest magnitude wins.
            if (std::fabs(value) > std::fabs(offset[axis])) offset[axis] = value;
        }
        // u comes from elapsed before this advance, so the last frame shows the envelope at u ≥ 1.
        // With time 0.3 and dt 0.1, u runs 0, 0.33, 0.67, 1 and the destroy is posted on the
        // fourth frame.
        shake.elapsed += dt;
        if (point.u >= 1.0f) {
            owner->spawn_queue->Post_Destroy(handle);
            ++shakes_ended;
            shake.elapsed = -1.0f;
        }
    }
    return offset;
}

void Camera_Processor::Update_View(float dt) {
    // The player's strength scales both shakes and kicks; 0 removes both.
    const float strength = owner->input ? owner->input->settings.m_screenshake_strength : 1.0f;
    const glm::vec2 shake = Evaluate_Shakes(dt) * strength;

    glm::vec2 kick_offset(0.0f, 0.0f);
    if (kick != Camera_Kick_Config_Id::NONE) {
        // Unlike shakes, the kick advances before it is evaluated, so its first frame is already
        // at elapsed dt.
        kick_elapsed += dt;
        Camera_Kick_Config config;
        if (owner->configuration)
            if (const Camera_Kick_Config* found = owner->configuration->Get_Camera_Kick_Config(kick)) config = *found;
        const Envelope_Point point = Evaluate_Effect(config.strength, config.time, kick_elapsed);
        kick_offset = kick_vector * point.value * strength;
        if (point.u >= 1.0f) {
            kick = Camera_Kick_Config_Id::NONE;
            kick_elapsed = 0.0f;
        }
    }

    const glm::ivec2 cells = Level_Manager::Get_Level_Size(*owner);
    glm::vec3 target;
    // The menu background looks at the level centre plus a tweak offset. It ignores the hero, the
    // focus, shakes and kicks, although the kick timer still runs.
    if (owner->parameters && owner->parameters->game_mode == GAME_MODE_MENU_BG) {
        const glm::vec2 centre(float(cells.x) * 0.5f, float(cells.y) * 0.5f);
        target = glm::vec3(centre.x + camera__menu_bg_camera_offset.x, centre.y + camera__menu_bg_camera_offset.y,
                           Level_Manager::Get_Ground_Height(*owner, centre.x, centre.y));
    } else {
        glm::vec3 hero;
        if (Hero_Position(*owner, &hero)) {
            last_hero = glm::vec2(hero);
            hero_seen = true;
        }
        // Without a hero (before it lands, after it is gone) the view stays where it was.
        const glm::vec2 p = last_hero;
        const float ground = Level_Manager::Get_Ground_Height(*owner, p.x, p.y);
        if (blend_duration > 0.0f) {
            blend_elapsed += dt;
            // Once the blend has run its time, zeroing the duration makes Focus_Blend return
            // blend_to exactly.
            if (blend_elapsed > blend_duration) blend_duration = 0.0f;
        }
        float w = Focus_Blend();
        w = w < 0.0f ? 0.0f : (w > 1.0f ? 1.0f : w);
        // Smoothstep 3w² - 2w³ eases the blend at both ends; w = 0.25 becomes 0.15625.
        w = w * w * (3.0f - 2.0f * w);
        const glm::vec2 offset = shake + kick_offset + camera__default_screen_center_offset + camera__debug_offset;
        target.x = p.x + (focus.x - p.x) * w + offset.x;
        target.y = p.y + (focus.y - p.y) * w + offset.y;
        // Shake, kick and offset tweaks move only x and y; the height blends between the ground
        // under the hero and the focus height.
        target.z = ground + (focus.z - ground) * w;
    }
    Build_View(owner->aspect, target);
}

void Camera_Processor::Build_View(float aspect, glm::vec3 target) {
    const bool menu = owner->parameters && owner->parameters->game_mode == GAME_MODE_MENU_BG;
    // The player's zoom applies outside the menu background only.
    const float player_zoom = owner->input ? owner->input->settings.m_camera_zoom : 1.0f;
    const float zoom = Held(menu ? camera__debug_zoom : player_zoom * camera__debug_zoom, 0.05f, 20.0f, WARN_ZOOM,
                            warned, "zoom");
    const float h = Held(camera__default_ortho_view_height * zoom, 0.01f, 10000.0f, WARN_HEIGHT, warned, "view height");
    const float degrees = Held(camera__camera_angle_deg, 1.0f, 89.0f, WARN_ANGLE, warned, "camera angle");
    aspect = Held(aspect, 0.01f, 100.0f, WARN_ASPECT, warned, "aspect");
    const float z_near = camera__depth__z_near;
    float z_far = camera__depth__z_far;
    // The comparison is negated so a NaN range is caught too. Far becomes near + 100, or 100 when
    // near is not finite.
    if (!(z_far - z_near >= 0.001f)) {
        if (!(warned & WARN_DEPTH))
            Log_Message("Camera_Processor: depth range %g to %g is empty; far is moved past near", double(z_near),
                        double(z_far));
        warned |= WARN_DEPTH;
        z_far = (std::isfinite(z_near) ? z_near : 0.0f) + 100.0f;
    }

    const float angle = degrees / 180.0f * PI;
    // The direction's horizontal part points along (-1, -1) with length √2 / n, and its vertical
    // part is q / n. The pitch below horizontal therefore has tangent q / √2 = tan(angle). At 45°,
    // q = √2, n = 2, and the direction is (-0.5, -0.5, -0.707).
    const float q = std::tan(angle) * SQRT_2;
    const float n = std::sqrt(q * q + 2.0f);
    const glm::vec3 direction(-1.0f / n, -1.0f / n, -q / n);
    // The eye sits back from the target against the unit direction, at the tweak's distance.
    const glm::vec3 eye = target - direction * camera__depth__camera_distance;

    view.view = glm::lookAtRH(eye, target, glm::vec3(0.0f, 0.0f, 1.0f));
    const float w = h * aspect;
    // The box is centred on the target: h tall and h * aspect wide.
    view.projection = glm::orthoRH_NO(-w * 0.5f, w * 0.5f, -h * 0.5f, h * 0.5f, z_near, z_far);
    view.view_projection = view.projection * view.view;
    view.screen = Make_View_Matrix_2D(glm::vec4(-aspect, -1.0f, aspect, 1.0f), 0.0f, -1.0f);
    view.target = target;
    view.view_direction = direction;
    view.view_height = h;
    view.camera_angle = angle;
    view.pixel_scale = (1.0f / 768.0f) / zoom;
    view.aspect = aspect;
    const float s = std::sin(angle);
    const float c = std::cos(angle);
    view.screen_factors[0] = SQRT_2 / h;
    view.screen_factors[1] = s * SQRT_2 / h;
    view.screen_factors[2] = -2.0f * c / h;
    view.diagonal[0] = target.y - target.x;
    view.diagonal[1] = target.x + target.y;
    view.target_z = target.z;
    view.half_height_a = (h / 2.0f) * 0.70710677f;
    view.half_height_b = ((-h / 2.0f) / s) * 0.70710677f;
    view.depth_offset = target.z * c * -SQRT_2;
    // This must come after the fields above, because Get_View_Cell_Range reads target,
    // depth_offset, half_height_a, half_height_b and aspect.
    Set_View_Cell_Range(view, Level_Manager::Get_Level_Size(*owner));
    // The processor keeps its own copy even when there is no frame output.
    if (owner->output) owner->output->camera_view = view;
}

std::unique_ptr<Game_Processor> Create_Camera_Processor(Game_Simulation& simulation) {
    return std::make_unique<Camera_Processor>(&simulation);
}
