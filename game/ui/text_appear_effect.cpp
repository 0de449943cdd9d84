/*
 * Per-glyph effects are Glyph_Listeners: layout calls On_Glyph, which forwards to the effect's
 * Apply with the glyph's index and the glyph count, and Apply reshapes that glyph from the time
 * that Advance accumulates. Each effect derives a progress p in 0..1 from that time, in most cases
 * delayed by the glyph index, then scales and turns the glyph with the two centre-keeping helpers
 * and multiplies its alpha by p. Create_Item_Appear_Effect maps a kind to an effect; the three
 * sweep kinds differ only in a time factor.
 */
#include "game/ui/text_appear_effect.h"

#include <cmath>

#include "engine/scene2d/node_tree_2d.h"
#include "game/tweaks/tweaks_hud.h"

namespace {

constexpr float PI = 3.14159265358979f;

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Multiplies, so it composes with whatever alpha the glyph already had; p of 0 hides it.
void Fade_Glyph(Node_2D* glyph, float p) { glyph->a *= p; }

class Sweep_Effect : public Text_Appear_Effect {
public:
    explicit Sweep_Effect(float factor_) : factor(factor_) {}
    void Apply(Node_2D* glyph, int32_t index, int32_t) override {
        // Glyph i starts after factor*interval*i seconds and takes factor*anim_time to finish;
        // e.g. factor 1, interval 0.05, anim 0.2: glyph 2 starts at 0.1 and is at p 0.5 at time
        // 0.2.
        const float p = Clamp((time - factor * menu__text_effect__sweep__char_interval * float(index)) /
                                  (factor * menu__text_effect__sweep__char_anim_time),
                              0.0f, 1.0f);
        // Finished glyphs are left exactly as laid out: scale 1, no turn, their own alpha.
        if (p >= 1.0f) return;
        Glyph_Scale_About_Centre(glyph, p);
        // The turn eases from rot_begin down to 0 as p reaches 1.
        Glyph_Turn_About_Centre(glyph, menu__text_effect__sweep__rot_begin * (1.0f - p));
        Fade_Glyph(glyph, p);
        // For tuning: the animation keeps restarting.
        if (menu__text_effect__sweep__reset) time = 0.0f;
    }
    float factor;
};

class Fast_In_Effect : public Text_Appear_Effect {
public:
    void Apply(Node_2D* glyph, int32_t, int32_t) override {
        // One progress for every glyph, so all of them grow, turn and fade together.
        const float p = Clamp(time / menu__text_effect__fast_in__char_anim_time, 0.0f, 1.0f);
        if (p >= 1.0f) return;
        Glyph_Scale_About_Centre(glyph, p);
        Glyph_Turn_About_Centre(glyph, menu__text_effect__fast_in__rot_begin * (1.0f - p));
        Fade_Glyph(glyph, p);
    }
};

class Highlight_Effect : public Text_Appear_Effect {
public:
    void Apply(Node_2D* glyph, int32_t index, int32_t) override {
        // Glyph i enters after 0.03*i seconds over 0.05 seconds; there is no early return because
        // the pulse keeps running after entry.
        const float p = Clamp((time - float(index) * 0.03f) / 0.05f, 0.0f, 1.0f);
        const float speed = menu__text_effect__highlight__speed;
        // Phase cycles 0..1 every `speed` seconds; a speed of 0 holds it at 0 rather than dividing
        // by zero.
        const float phase = speed != 0.0f ? std::fmod(time, speed) / speed : 0.0f;
        // Pulse is 1 at phase 0, 0 at phase 0.5 and 1 again at phase 1.
        const float pulse = (std::cos(2.0f * PI * phase) + 1.0f) * 0.5f;
        Glyph_Scale_About_Centre(glyph, 1.0f + menu__text_effect__highlight__scale * pulse);
        Glyph_Turn_About_Centre(glyph, PI * (1.0f - p));
        const float bright = menu__text_effect__highlight__brightening;
        // Each channel, alpha included, is pulled toward the brightening value by pulse: equal to
        // it at pulse 1, unchanged at 0.
        glyph->r += (bright - glyph->r) * pulse;
        glyph->g += (bright - glyph->g) * pulse;
        glyph->b += (bright - glyph->b) * pulse;
        glyph->a += (bright - glyph->a) * pulse;
        Fade_Glyph(glyph, p);
    }
};

class Wave_In_Effect : public Text_Appear_Effect {
public:
    void Apply(Node_2D* glyph, int32_t index, int32_t count) override {
        const float p = Clamp((time - float(index) * 0.03f) / 0.2f, 0.0f, 1.0f);
        // w runs from 1 down to 0 and back every second.
        const float w = (std::cos(2.0f * PI * std::fmod(time, 1.0f)) + 1.0f) * 0.5f;
        // A single glyph has no place along the wave.
        float m = 0.7f;
        // m is 1 for the glyph whose place index/(count-1) equals w and falls off linearly,
        // floored at 0.7; e.g. count 5, w 0.5: glyph 2 gets 1, glyph 0 gets 0.7.
        if (count > 1) m = Clamp(1.0f - std::fabs(w - float(index) / float(count - 1)), 0.7f, 1.0f);
        // The wave adds 0 to 0.4 on top of the entry progress, so a fully entered glyph scales
        // between 1 and 1.4.
        const float s = (m - 0.7f) / 0.3f * 0.4f + p;
        Glyph_Scale_About_Centre(glyph, s);
        Glyph_Turn_About_Centre(glyph, PI * (1.0f - p));
        Fade_Glyph(glyph, p);
    }
};

}  // namespace

void Glyph_Scale_About_Centre(Node_2D* glyph, float s) {
    // Half extents use the current scale; e.g. width 10 at scale 1 and s 0.5 moves x right by 2.5,
    // keeping the centre.
    const float hw = glyph->scale_x * glyph->width * 0.5f;
    const float hh = glyph->scale_y * glyph->height * 0.5f;
    glyph->x += hw - hw * s;
    glyph->y += hh - hh * s;
    glyph->scale_x *= s;
    glyph->scale_y *= s;
}

// Shifts the top-left so that turning by r about it leaves the centre in place; rotation is set
// outright, not added. After a scale, the half extents already include it.
void Glyph_Turn_About_Centre(Node_2D* glyph, float r) {
    const float hw = glyph->scale_x * glyph->width * 0.5f;
    const float hh = glyph->scale_y * glyph->height * 0.5f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    glyph->x = glyph->x + hw - hw * c + hh * s;
    glyph->y = glyph->y + hh - hw * s - hh * c;
    glyph->rotation = r;
}

std::shared_ptr<Text_Appear_Effect> Create_Item_Appear_Effect(int32_t kind) {
    switch (kind) {
        case TEXT_EFFECT_WAVE_IN: return std::make_shared<Wave_In_Effect>();
        case TEXT_EFFECT_HIGHLIGHT: return std::make_shared<Highlight_Effect>();
        // The factor stretches both the stagger and each glyph's animation: 5 is five times
        // slower, 0.33 about three times faster.
        case TEXT_EFFECT_SWEEP: return std::make_shared<Sweep_Effect>(1.0f);
        case TEXT_EFFECT_SLOW_SWEEP: return std::make_shared<Sweep_Effect>(5.0f);
        case TEXT_EFFECT_QUICK_SWEEP: return std::make_shared<Sweep_Effect>(0.33f);
        case TEXT_EFFECT_FAST_IN: return std::make_shared<Fast_In_Effect>();
        // TEXT_EFFECT_NONE and any unlisted kind land here.
        default: return nullptr;
    }
}
