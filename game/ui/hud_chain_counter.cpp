/*
 * Draws and animates the chain counter in the top-right HUD corner. It shows the current chain
 * number sliding in and out, a label for plain, locked or rage chains, a blink as the chain runs
 * out, and star particles on level-ups and at the maximum chain. HUD_Chain_Counter::Update
 * receives the chain's state each step. It adds a number node when the count changes and the first
 * slot is free, then steps each number through sliding in, shown, sliding out and finished. It
 * also sets the group's colour and visibility, and updates HUD_Particle_System last. Nodes are
 * taken from the HUD model and returned to it through HUD_Free_Node.
 */
#include "game/ui/hud_chain_counter.h"

#include "engine/core/random.h"
#include "engine/core/string_fixed.h"
#include "engine/scene2d/node_tree_2d.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_types_hud.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_config_ids_hud.h"
#include "game/schema/enums_gameplay.h"
#include "game/schema/tweak_db.h"
#include "game/ui/hud_model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float TWO_PI = 6.28318530718f;

}  // namespace

HUD_Particle_System::HUD_Particle_System(HUD_Model& model_, Node_2D* parent_, Random_Generator* random_)
    : model(model_), parent(parent_), random(random_) {}

// Each live particle's node goes back to the model; the parent node is not freed here.
HUD_Particle_System::~HUD_Particle_System() {
    for (int32_t i = 0; i < particles.count; ++i) HUD_Free_Node(model, particles.items[i].node);
}

void HUD_Particle_System::Spawn(int32_t config, glm::vec2 position) {
    // With no random source or no free slot, nothing spawns and the config is not looked up.
    if (particles.Full() || !random) return;
    const HUD_Particle_Config& p = *HUD_Configuration(model).Get_HUD_Particle_Config(HUD_Particle_Config_Id(config));
    Node_2D* node = HUD_Sprite_Node(model, parent, int32_t(p.sprite));
    if (!node) return;
    HUD_Particle particle;
    particle.config = config;
    particle.node = node;
    particle.lifetime = HUD_Lerp(p.lifetime_range.x, p.lifetime_range.y, random->Next_Float());
    // Taking absolute values makes the spread symmetric around the position, even if the data
    // gives negative ranges.
    const float oy = std::fabs(p.offset_range.y), ox = std::fabs(p.offset_range.x);
    node->y = position.y + HUD_Lerp(-oy, oy, random->Next_Float());
    node->x = position.x + HUD_Lerp(-ox, ox, random->Next_Float());
    // Each particle starts at a random rotation anywhere in a full turn.
    node->rotation = random->Next_Float() * TWO_PI;
    // Direction 0 points along +y, down the screen.
    const float direction = HUD_Lerp(p.dir_range.x, p.dir_range.y, random->Next_Float());
    const float speed = HUD_Lerp(p.speed_range.x, p.speed_range.y, random->Next_Float());
    // Example: direction 0 gives (0, speed), straight down, and a quarter turn gives (-speed, 0),
    // to the left.
    particle.velocity = glm::vec2(-std::sin(direction) * speed, std::cos(direction) * speed);
    particle.rotation_speed = HUD_Lerp(p.rotate_speed_range.x, p.rotate_speed_range.y, random->Next_Float());
    particles.Push(particle);
}

void HUD_Particle_System::Remove(int32_t index) {
    // Swap-with-last removal: the order of particles is not kept, and index must be below count.
    HUD_Free_Node(model, particles.items[index].node);
    particles.items[index] = particles.items[particles.count - 1];
    --particles.count;
}

void HUD_Particle_System::Update(float dt) {
    for (int32_t i = 0; i < particles.count;) {
        HUD_Particle& particle = particles.items[i];
        // A particle without a lifetime is done at once rather than kept forever.
        const float t = particle.lifetime > 0.0f ? particle.age / particle.lifetime : 1.0f;
        // Age advances after t is taken, so the first update draws at t 0. With a lifetime of 1
        // and steps of 0.25, the particle draws at 0, 0.25, 0.5, 0.75 and 1, and is removed after
        // the fifth update.
        particle.age += dt;
        Node_2D* node = particle.node;
        const HUD_Particle_Config& p =
            *HUD_Configuration(model).Get_HUD_Particle_Config(HUD_Particle_Config_Id(particle.config));
        node->x += particle.velocity.x * dt;
        node->y += particle.velocity.y * dt;
        node->rotation += particle.rotation_speed * dt;
        // Curves are sampled within 0 to 1 even when t overshoots, so the last frame draws each
        // curve's end value.
        const float q = std::clamp(t, 0.0f, 1.0f);
        node->scale_x = node->scale_y = model.unit_scale * p.scale.Evaluate(q);
        const float b = p.brightness.Evaluate(q);
        node->r = p.color.r * b;
        node->g = p.color.g * b;
        node->b = p.color.b * b;
        node->a = p.alpha;
        if (t >= 1.0f)
            Remove(i);  // the last one moved here is processed next
        else
            ++i;
    }
}

HUD_Chain_Counter::HUD_Chain_Counter(HUD_Model& model_, Random_Generator* random_) : model(model_), random(random_) {
    // Both groups hang from the top-right anchor, so particle and number positions are relative to
    // it.
    Node_2D* anchor = model.anchors[HUD_ANCHOR_TOP_RIGHT];
    particle_group = HUD_Group_Node(model, anchor);
    group = HUD_Group_Node(model, anchor);
    particles = std::make_unique<HUD_Particle_System>(model, particle_group, random);
    static const char* const LABELS[3] = {"Chain", "Chain [L]", "Chain [x2]"};
    // One label node per kind; Update shows only the one that matches rage, locked or plain.
    for (int32_t i = 0; i < 3; ++i) labels[i] = HUD_Text_Node(model, group, Font_Assets::font_hud_chain_info, LABELS[i], 1, 0);
}

HUD_Chain_Counter::~HUD_Chain_Counter() {
    // The particle system is reset first, so its nodes are freed while particle_group still
    // exists.
    particles.reset();
    HUD_Free_Node(model, particle_group);
    HUD_Free_Node(model, group);
}

void HUD_Chain_Counter::Add_Number(int32_t value, bool level_up) {
    // Push yields null when the fixed list is full, and then no number is added.
    HUD_Chain_Number* number = numbers.Push();
    if (!number) return;
    *number = HUD_Chain_Number{};
    number->value = value;
    number->level_up = level_up;
    String_Fixed<16> text("%d", int(value));
    number->node = HUD_Text_Node(model, group, Font_Assets::font_hud_chain_numbers, text.data, 1, 0);
    number->base_scale = model.unit_scale;
    if (number->node) {
        // The number's world bounds are taken once, at creation; the level-up pop uses their
        // width.
        const Rect2D bounds = model.tree.Get_World_Bounds(number->node);
        number->bounds[0] = bounds.min.x;
        number->bounds[1] = bounds.min.y;
        number->bounds[2] = bounds.max.x;
        number->bounds[3] = bounds.max.y;
    }
}

void HUD_Chain_Counter::Remove_Number(int32_t index) {
    HUD_Free_Node(model, numbers.items[index].node);
    numbers.items[index] = numbers.items[numbers.count - 1];
    --numbers.count;
}

void HUD_Chain_Counter::Update(float dt, bool locked, bool rage_active, int32_t count, float time_left) {
    // Both configs are dereferenced without a check, so they must exist.
    const HUD_Chain_Config& c = *HUD_Configuration(model).Get_HUD_Chain_Config(HUD_Chain_Config_Id::basic);
    const Master_Game_Config& master = *HUD_Configuration(model).Get_Master_Game_Config(Master_Game_Config_Id(0));
    // A chain carried into the level shows at once, without a level-up.
    if (first_update) {
        if (locked) {
            displayed = count;
            // An unlocked starting chain is left to the change check below.
            Add_Number(count, false);
        }
        first_update = false;
    }

    // When the chain's time runs out, every number is removed at once and the glow drops to 0
    // without a fade. displayed becomes -1, so the next positive count counts as a change.
    if (time_left <= 0.0f) {
        displayed = -1;
        while (numbers.count > 0) Remove_Number(numbers.count - 1);
        glow.Retarget(0.0f, 0.0f);
    } else if (glow.to != 1.0f) {
        // Retargeting only when the target is not already 1 keeps the 0.2-second fade from
        // restarting on every step.
        glow.Retarget(1.0f, 0.2f);
    }
    glow.Advance(dt);

    if (count > 0 && count != displayed) {
        // Every existing number is told to leave, but the new number waits until the one in the
        // first slot has begun sliding out.
        for (int32_t i = 0; i < numbers.count; ++i) numbers.items[i].leave = true;
        const bool slot_free = numbers.count == 0 || numbers.items[0].state >= CHAIN_NUMBER_SLIDING_OUT;
        if (numbers.count < HUD_CHAIN_NUMBER_CAPACITY && slot_free) {
            // A step of 0 or less in the data counts as 1, as the chain's own rules do.
            const int32_t step = master.chain_level_step > 0 ? master.chain_level_step : 1;
            // Integer division finds level changes. With a step of 5, going from 7 to 11 crosses
            // 10, so 10 is shown with a pop and displayed becomes 10; a later update then adds 11
            // without a level-up. From -1, truncation makes -1/5 zero, so a count of 3 is no
            // level-up.
            const bool level_up = displayed / step != count / step;
            const int32_t value = level_up ? step * (count / step) : count;
            if (level_up)
                particles->Spawn(int32_t(HUD_Particle_Config_Id::chain_level), c.pos_anchored_star);
            Add_Number(value, level_up);
            displayed = value;
        }
    }

    for (int32_t i = 0; i < numbers.count;) {
        HUD_Chain_Number& n = numbers.items[i];
        float alpha = 1.0f, offset = 0.0f;
        float scale = n.base_scale;
        switch (n.state) {
        case CHAIN_NUMBER_SLIDING_IN: {
            const float t = HUD_Progress(n.timer, c.number_time_in);
            // The offset goes from number_move_x_in to 0 while alpha follows the progress.
            offset = c.number_move_x_in * (1.0f - t);
            alpha = t;
            if (t >= 1.0f) {
                n.state = CHAIN_NUMBER_SHOWN;
                n.timer = 0.0f;
            }
            break;
        }
        case CHAIN_NUMBER_SHOWN:
            if (n.level_up) {
                // The pop factor rises from 1 to number_level_scale_pop in the first 5% of the
                // wait, falls back to 1 by 99%, then stays at 1. With a pop of 1.5, s = 0.025
                // gives 1.25.
                const float s = HUD_Progress(n.timer, c.number_level_number_min_wait);
                const float pop = c.number_level_scale_pop;
                float factor = 1.0f;
                if (s < 0.05f)
                    factor = 1.0f + (pop - 1.0f) * s / 0.05f;
                else if (s <= 0.99f)
                    factor = pop + (1.0f - pop) * (s - 0.05f) / 0.94f;
                scale = n.base_scale * factor;
                const float width = n.bounds[2] - n.bounds[0];
                // Half the extra width goes into the x offset: a 40-wide number at factor 1.5
                // moves by 10.
                offset = (width * factor - width) * 0.5f;
            }
            // A level-up number stays shown for at least its minimum wait, even when a newer
            // number wants its place.
            if (n.leave && !(n.level_up && n.timer < c.number_level_number_min_wait)) {
                n.state = CHAIN_NUMBER_SLIDING_OUT;
                n.timer = 0.0f;
            }
            break;
        case CHAIN_NUMBER_SLIDING_OUT: {
            const float t = HUD_Progress(n.timer, c.number_time_out);
            // Alpha is one minus the progress, while the number slides by number_move_x_out.
            alpha = 1.0f - t;
            offset = c.number_move_x_out * t;
            if (t >= 1.0f) {
                n.state = CHAIN_NUMBER_FINISHED;
                n.timer = 0.0f;
            }
            break;
        }
        default: break;
        }
        // The timer advances after the state check, so a state entered on this step carries dt on
        // its timer at the next step.
        n.timer += dt;
        if (n.node) {
            n.node->x = c.pos_anchored_counter.x + offset;
            n.node->y = c.pos_anchored_counter.y;
            n.node->scale_x = n.node->scale_y = scale;
            n.node->r = n.node->g = n.node->b = n.node->a = alpha;
        }
        if (n.state == CHAIN_NUMBER_FINISHED)
            Remove_Number(i);  // the moved entry is processed in this same pass
        else
            ++i;
    }

    if (count >= master.chain_max) {
        // Example: 30 particles a second at dt 0.05 gives 1.5, so one particle spawns and a second
        // spawns with chance 0.5. A negative rate spawns none.
        const float n = std::max(0.0f, c.max_chain_particles_per_second * dt);
        const float whole = std::floor(n);
        // A huge rate only fills the free places.
        const int32_t room = HUD_PARTICLE_CAPACITY - particles->Count();
        const int32_t spawns = int32_t(std::min(whole, float(room)));
        for (int32_t k = 0; k < spawns; ++k)
            particles->Spawn(int32_t(HUD_Particle_Config_Id::chain_max), c.pos_anchored_star);
        // The fractional extra is tried only when the free room did not cut the whole count.
        if (spawns == int32_t(whole) && random && random->Next_Float() < n - whole)
            particles->Spawn(int32_t(HUD_Particle_Config_Id::chain_max), c.pos_anchored_star);
    }

    const float interval = c.blink_interval;
    // Below blink_time, the group shows only in the upper half of each interval. With an interval
    // of 0.4, a time left of 1.1 (remainder 0.3) shows and 1.0 (remainder 0.2) hides. An interval
    // of 0 or less never blinks.
    const bool visible = time_left > c.blink_time || !(interval > 0.0f) ||
                         std::fmod(time_left, interval) > interval * 0.5f;
    if (group) group->visible = visible ? 1 : 0;

    glm::vec3 colour(1.0f);
    if (rage_active)
        colour = c.chain_rage_color;
    else if (locked)
        colour = c.chain_locked_color;
    // The glow value scales the colour and sets the alpha, so a glow of 0 hides the whole group.
    const float g = glow.Value();
    if (group) {
        group->r = colour.r * g;
        group->g = colour.g * g;
        group->b = colour.b * g;
        group->a = g;
    }
    // Rage wins over locked, matching the colour choice above.
    const int32_t label = rage_active ? 2 : locked ? 1 : 0;
    for (int32_t i = 0; i < 3; ++i) {
        if (!labels[i]) continue;
        labels[i]->x = c.pos_anchored_info.x;
        labels[i]->y = c.pos_anchored_info.y;
        labels[i]->visible = i == label ? 1 : 0;
    }
    // Particles move after this step's spawns, so new ones are drawn with their first update
    // already applied.
    particles->Update(dt);
}
