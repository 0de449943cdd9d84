#pragma once
// Per-glyph appear animations of menu texts: glyphs sweep in one after another,
// pop in together, or keep pulsing. The text advances the clock every frame
// and lays itself out again, and the layout calls Apply for each glyph.
#include <cstdint>
#include <memory>

#include "engine/text/text_layout.h"

struct Node_2D;

enum Text_Effect_Kind : int32_t {
    TEXT_EFFECT_WAVE_IN = 0,
    TEXT_EFFECT_HIGHLIGHT = 1,
    TEXT_EFFECT_SWEEP = 2,
    TEXT_EFFECT_SLOW_SWEEP = 3,
    TEXT_EFFECT_QUICK_SWEEP = 4,
    TEXT_EFFECT_FAST_IN = 5,
    TEXT_EFFECT_NONE = 6,
};

class Text_Appear_Effect : public Glyph_Listener {
public:
    virtual void Apply(Node_2D* glyph, int32_t index, int32_t count) = 0;
    void Advance(float elapsed) { time += elapsed; }
    void On_Glyph(Node_2D* glyph, int32_t index, int32_t count) override { Apply(glyph, index, count); }

    float time = 0.0f;
};

// Null for a kind without an effect.
std::shared_ptr<Text_Appear_Effect> Create_Item_Appear_Effect(int32_t kind);

// The two glyph steps the effects share; both keep the glyph's centre in place.
// A glyph's position is its top-left corner.
void Glyph_Scale_About_Centre(Node_2D* glyph, float s);
void Glyph_Turn_About_Centre(Node_2D* glyph, float r);
