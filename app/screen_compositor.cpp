/*
 * Draws scenes through a full-screen colourising shader. Screen_Compositor owns a half-size RGBA8
 * render target and a Compositor_Effect: Draw_Scene reads the effect parameters from the
 * configuration, marks itself as drawing to the target, runs the scene callback, whose passes ask
 * Get_Scene_Target where to draw, then binds the output framebuffer and has the effect draw the
 * captured picture as a single quad. Draw_Direct only switches the state so Get_Scene_Target
 * reports the framebuffer. Menu_Background_World runs a game instance on the menu level whose
 * targets are sized from the compositor's capture, and rebuilds it when the reset tweak is set.
 */
#include "app/screen_compositor.h"

#include "app/game_host.h"
#include "app/main_game_context.h"
#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/core/view_matrix.h"
#include "engine/graphics/shader_program.h"
#include "engine/reflection/type_registry.h"
#include "engine/resources/resource_bundle.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/scene2d/sprite_database.h"
#include "game/render/quality_preset.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/enums_assets.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/tweak_db.h"
#include "game/sim/game_instance.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/sprite_batch_2d.h"

#include <GL/glew.h>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>

namespace {

// Indices into uniform_entries; the order must match UNIFORM_NAMES entry for entry.
enum Effect_Uniform : int32_t {
    UNIFORM_FB_RESOLUTION,
    UNIFORM_TEXTURE_RESOLUTION,
    UNIFORM_COLORIZE,
    UNIFORM_STRENGTH,
    UNIFORM_TEXTURE,
    UNIFORM_VIEW,
    UNIFORM_COUNT
};

const char* const UNIFORM_NAMES[UNIFORM_COUNT] = {
    "uni_fb_resolution", "uni_texture_resolution", "uni_colorize_color_and_brightness",
    "uni_effect_strength", "uni_texture_diffuse", "uni_view_transform_2d",
};

// Finds a field by the DJB2 hash of its name and returns its address inside `instance`. It gives
// null when the instance, type or field is missing, so lookups can be chained: a null result
// passed as the next instance yields null again. When asked for, `field_type` receives the
// registry's descriptor for the field, which may itself be null.
const void* Field_Address(const void* instance, const Type_Descriptor* type, const char* name,
                          const Type_Descriptor** field_type, const Type_Registry& registry) {
    if (!instance || !type) return nullptr;
    const Field_Descriptor* field = type->Find_Field(Djb2_Hash(name));
    if (!field) return nullptr;
    if (field_type) *field_type = registry.Find_Type(field->type_hash);
    return static_cast<const unsigned char*>(instance) + field->offset;
}

}  // namespace

// Example: a 700 x 400 picture has longer side 700, rounded up to 704; under a preset of 4096 the
// result is min(704, 4096, 1024) = 704. A 0 x 0 picture clamps to 1, which rounds up to 64.
int32_t Menu_Background_Level_Target_Size(int32_t picture_width, int32_t picture_height) {
    enum : int32_t { CELLS = 64 };
    // The clamp to 1 makes a zero or negative size still round up to one cell, and 64-bit
    // arithmetic keeps the "+ 63" from overflowing near INT32_MAX.
    const int64_t longer = std::max<int64_t>(std::max(picture_width, picture_height), 1);
    const int64_t picture = (longer + CELLS - 1) / CELLS * CELLS;
    const int64_t size = std::min<int64_t>({picture, Get_Quality_Preset().render_target_size, MENU_BACKGROUND_LEVEL_TARGET_SIZE});
    return int32_t(std::max<int64_t>(size, CELLS));
}

// On false the outputs are left untouched, so callers keep whatever values they had before.
bool Read_Background_Effect_Params(const Main_Game_Context& context, int32_t params_kind, glm::vec3& colorize_color,
                                   float& extra_brightness) {
    // Read through the registry, so the record's layout is the configuration's own.
    const Tweak_DB* db = context.Get_Tweak_DB();
    if (!db || !db->registry || db->tables[CONFIG_TABLE_Menu_General_Config].empty()) return false;
    // The parameters are read from record 0 of the menu general table.
    const void* general = db->Find_Instance(CONFIG_TABLE_Menu_General_Config, 0);
    const Type_Descriptor* general_type = db->Table_Type(CONFIG_TABLE_Menu_General_Config);
    const Type_Descriptor* params_type = nullptr;
    // Any kind other than BACKGROUND_EFFECT_MENU reads the in-game record. A missing record or
    // field yields null here, and the two lookups below then yield null too.
    const void* params =
        Field_Address(general, general_type, params_kind == BACKGROUND_EFFECT_MENU ? "bg_fx_params_menu" : "bg_fx_params_ingame",
                      &params_type, *db->registry);
    const void* colour = Field_Address(params, params_type, "colorize_color", nullptr, *db->registry);
    const void* brightness = Field_Address(params, params_type, "extra_brightness", nullptr, *db->registry);
    if (!colour || !brightness) return false;
    // The fields are read as a glm::vec3 and a float; their descriptor types are not consulted.
    colorize_color = *static_cast<const glm::vec3*>(colour);
    extra_brightness = *static_cast<const float*>(brightness);
    return true;
}

// Without a boot bundle the handle is empty: the batch is still made, but no uniform is bound, so
// Draw sets none.
Compositor_Effect::Compositor_Effect(Main_Game_Context& context)
    : Compositor_Effect(context.boot_bundle ? context.boot_bundle->Get_Shader_Program(Assets::shaders_menu_bg_shader)
                                            : Resource_Handle()) {}

Compositor_Effect::Compositor_Effect(const Resource_Handle& shader) {
    batch = std::make_unique<Sprite_Batch_2D>(shader);
    for (int32_t i = 0; i < UNIFORM_COUNT; ++i) {
        // A location of -1 marks an unbound uniform; Bind fills in locations from the program.
        uniform_entries[i] = Uniform_Entry{UNIFORM_NAMES[i], 0, -1, 0};
        uniforms.entries[i] = &uniform_entries[i];
    }
    uniforms.count = UNIFORM_COUNT;
    if (shader && shader->data) uniforms.Bind(*static_cast<const Shader_Program*>(shader->data));
}

Compositor_Effect::~Compositor_Effect() = default;

// Valid only for indices below UNIFORM_COUNT.
bool Compositor_Effect::Has_Uniform(int32_t index) const { return uniform_entries[index].location >= 0; }

void Compositor_Effect::Draw(const Render_Target& target, int32_t framebuffer_width, int32_t framebuffer_height) {
    const Texture_Data& texture = target.Get_View();
    // A target with no size, for example one never created, draws nothing.
    if (texture.width <= 0.0f || texture.height <= 0.0f) return;
    const Sprite_Frame frame = Sprite_Frame::From_Rect(target.Get_Handle(), Rect2D{glm::vec2(0.0f), glm::vec2(texture.width, texture.height)},
                                                       glm::vec2(0.5f, 0.5f));
    Node_2D* node = batch->tree.Alloc_Node(&frame, true);
    if (!node) return;
    node->x = 0.0f;
    node->y = 0.0f;
    // Scaling by the reciprocal of the texture size makes the quad one unit square, which is
    // exactly the view set below; the negative y scale flips the picture vertically.
    node->scale_x = 1.0f / texture.width;
    node->scale_y = -1.0f / texture.height;
    // The picture covers the whole screen and the shader writes every pixel
    // opaque: with no blend the renderer need not read the screen back first.
    node->blend_mode = bm_opaque;

    batch->Update_Transforms(nullptr, true);
    // Spans -0.5 to 0.5 on both axes, the same unit square the quad covers.
    const glm::mat3 view = Make_View_Matrix_2D(glm::vec4(-0.5f, -0.5f, 0.5f, 0.5f), 0.0f, -1.0f);
    if (batch->renderer) {
        // The node is allocated anew on every call, so the batch is uploaded every time, as stream
        // data.
        batch->renderer->Upload(batch->batch, GL_STREAM_DRAW);
        batch->renderer->Begin_Draw(batch->batch, glm::value_ptr(view));
        // glUniform acts on the program in use, so these follow Begin_Draw. Any uniform the shader
        // lacks is skipped.
        if (Has_Uniform(UNIFORM_FB_RESOLUTION))
            glUniform2f(uniform_entries[UNIFORM_FB_RESOLUTION].location, float(framebuffer_width), float(framebuffer_height));
        if (Has_Uniform(UNIFORM_TEXTURE_RESOLUTION))
            glUniform2f(uniform_entries[UNIFORM_TEXTURE_RESOLUTION].location, texture.width, texture.height);
        if (Has_Uniform(UNIFORM_COLORIZE))
            glUniform4f(uniform_entries[UNIFORM_COLORIZE].location, colorize_color.x, colorize_color.y, colorize_color.z,
                        extra_brightness);
        if (Has_Uniform(UNIFORM_STRENGTH)) glUniform1f(uniform_entries[UNIFORM_STRENGTH].location, strength);
        batch->renderer->Draw_Commands(batch->batch);
    }
    // Freeing the node leaves the batch empty between frames.
    batch->tree.Free_Node(node, true);
}

Screen_Compositor::Screen_Compositor(Main_Game_Context& context_, uint32_t target_framebuffer_, int32_t width_,
                                     int32_t height_)
    : context(&context_), target_framebuffer(target_framebuffer_), width(width_), height(height_) {
    // Capture_Size halves each axis and rounds down: 1281 x 721 gives 640 x 360.
    render_target.Create_RGBA8(Capture_Size());
    // Nothing may show stale memory before the first scene is drawn into it.
    if (const GL_Render_Target* target = render_target.Get_Target()) {
        // The current binding is saved and restored, so the constructor leaves the caller's
        // framebuffer bound.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    }
    effect = std::make_unique<Compositor_Effect>(context_);
}

Screen_Compositor::~Screen_Compositor() = default;

void Screen_Compositor::Draw_Scene(int32_t params_kind, float strength, const std::function<void()>& render_scene) {
    // The result is ignored: when the configuration lacks the parameters, the effect keeps its
    // previous values, which start as the header's defaults.
    Read_Background_Effect_Params(*context, params_kind, effect->colorize_color, effect->extra_brightness);
    effect->strength = strength;
    // Set before the callback so that passes run inside it get the capture target from
    // Get_Scene_Target.
    state = COMPOSITOR_TARGET;
    render_scene();
    // A nested Draw_Scene or Draw_Direct inside the callback leaves the state at IDLE, and then
    // nothing is composited here.
    if (state == COMPOSITOR_TARGET) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_framebuffer);
        glViewport(0, 0, width, height);
        effect->Draw(render_target, width, height);
    }
    state = COMPOSITOR_IDLE;
}

void Screen_Compositor::Draw_Direct(const std::function<void()>& render_scene) {
    state = COMPOSITOR_DIRECT;
    render_scene();
    state = COMPOSITOR_IDLE;
}

// Falls back to the framebuffer when the capture target was never created.
Render_Screen_Target Screen_Compositor::Get_Scene_Target() const {
    Render_Screen_Target scene{target_framebuffer, width, height};
    const GL_Render_Target* target = render_target.Get_Target();
    if (state == COMPOSITOR_TARGET && target) scene = Render_Screen_Target{target->framebuffer, target->width, target->height};
    return scene;
}

Menu_Background_World::Menu_Background_World(Main_Game_Context& context_) : context(&context_) {}

Menu_Background_World::~Menu_Background_World() = default;

void Menu_Background_World::Build() {
    // The old instance is destroyed first, so the new level is generated and created without two
    // instances alive at once.
    instance.reset();
    Level_Id level;
    level.m_sequence_id = Level_Sequence_Config_Id::menu;
    level.m_level_idx = 0;
    Game_Results_Persistent_Status status;
    Game_Results_Persistent_Status::Init(status);
    Level_Start_Params params;
    params.game_mode = GAME_MODE_MENU_BG;
    params.level = level;
    params.level_goal = 2;
    params.generated_level = context->Generate_Level(level, status);
    params.game_status = status;
    // The world is drawn into the compositor's picture; without one (never after
    // start-up) its targets take the largest size it would allow.
    const Screen_Compositor* compositor = context->compositor.get();
    // Example: a 1280 x 720 compositor captures 640 x 360, which gives 640. Without a compositor,
    // 1024 x 1024 gives min(1024, preset, 1024).
    const int32_t target_size =
        compositor ? Menu_Background_Level_Target_Size(compositor->Capture_Size().x, compositor->Capture_Size().y)
                   : Menu_Background_Level_Target_Size(MENU_BACKGROUND_LEVEL_TARGET_SIZE, MENU_BACKGROUND_LEVEL_TARGET_SIZE);
    instance = Game_Instance::Create(Make_Game_Services(*context, target_size), params);
    // Counts every build, including the ones triggered by the reset tweak.
    ++build_count;
}

void Menu_Background_World::Update(float dt) {
    // The tweak is cleared as it is consumed, so each set means one rebuild, and that rebuild
    // happens before this frame's step.
    if (menu__background__reset) {
        menu__background__reset = false;
        Build();
    }
    if (instance) instance->Step(dt);
}

void Menu_Background_World::Render() {
    if (instance) instance->Render();
}
