// The touch-control pages drawn on a real context: the preview is clipped to its
// rectangle and clipping is off again afterwards; the layout editor covers the
// screen with its background before the controls.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/graphics/texture.h"
#include "engine/graphics/vector_renderer.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/sim/save_data.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_gl_fixture.h"
#include "game/ui/menu_services.h"
#include "game/ui/menu_test_support.h"
#include "game/ui/touch_control_pages.h"

namespace {

class Touch_Pages_GL_Test : public Menu_GL_Fixture {
protected:
    void SetUp() override {
        Open(200, 100);  // aspect 2
        if (HasFatalFailure()) return;
        flat_program = Build_Data_Program("flat");
        ASSERT_TRUE(flat_program->Is_Valid());
        flat = std::make_shared<Resource_Entry>();
        flat->data = flat_program.get();

        white = Make_White_Texture(4);
        white_record = Texture_Data{white, 4.0f, 4.0f, 4};
        white_handle = menu_test::Handle_Of(&white_record);
        layout_handle = menu_test::Handle_Of(&empty_layout);  // nothing of the page's own is placed

        loader = Create_Tweak_DB_Loader();
        Register_Engine_Data_Types(loader->Get_Type_Registry());
        Register_All_Config_Types(loader->Get_Type_Registry());
        Register_Config_Id_Tables(*loader);
        database = loader->Load("{}", 2, "gl.tweak.json");

        services.sprite_shader = shader;
        services.flat_shader = flat;
        services.layout = layout_handle;
        services.find_texture = [this](int32_t) { return white_handle; };
        services.screen_size = glm::vec2(200.0f, 100.0f);
        services.save_data = &save;
        services.tweak_db = [this]() -> const Tweak_DB* { return database.get(); };
        services.style.default_bg_slab_color = glm::vec4(0.5f, 0.0f, 0.0f, 1.0f);

        Touch_Control_Config& rage = save.m_global_settings.m_control_settings.m_custom_touch_control_layout.button_action_rage;
        rage.x_coord_mode = Touch_Control_X_Coord_Mode::xmode_raw;
        rage.mode_pos = {2.0f, 0.0f};  // the view's right edge: the preview's right edge
        rage.touch_radius = 1.0f;      // a quarter of the preview's height
        save.m_global_settings.m_control_settings.m_touch_control_preset_in_use = Touch_Control_Layout_Config_Id::NONE;
        menu__screen_controls__layout_pos = {0.0f, 0.0f};
        menu__screen_controls__layout_width = 1.0f;
        menu__screen_controls__circle_thickness = 0.06f;
    }
    void TearDown() override {
        menu__screen_controls__layout_pos = saved_pos;
        menu__screen_controls__layout_width = saved_width;
        menu__screen_controls__circle_thickness = saved_thickness;
        if (white_handle) white_handle->data = nullptr;
        if (layout_handle) layout_handle->data = nullptr;
        if (flat) flat->data = nullptr;
        flat_program.reset();
        if (white) glDeleteTextures(1, &white);
        Menu_GL_Fixture::TearDown();
    }
    void Draw(Menu_Page& page) {
        page.Update(1.0f / 60.0f);
        page.Animate(1.0f / 60.0f, false);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        page.Render(nullptr);
    }
    int Channel(int x, int y, int channel) const {
        unsigned char p[4];
        Pixel(x, y, p);
        return p[channel];
    }
    int Red(int x, int y) const { return Channel(x, y, 0); }
    // The control circles are in the default circle colour, blue at full brightness.
    int Blue(int x, int y) const { return Channel(x, y, 2); }

    glm::vec2 saved_pos = menu__screen_controls__layout_pos;
    float saved_width = menu__screen_controls__layout_width;
    float saved_thickness = menu__screen_controls__circle_thickness;
    std::unique_ptr<Shader_Program> flat_program;
    Resource_Handle flat;
    GLuint white = 0;
    Texture_Data white_record;
    Resource_Handle white_handle;
    Menu_Layout::Page empty_layout;
    Resource_Handle layout_handle;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> database;
    Save_Data save;
    Menu_Services services;
};

TEST_F(Touch_Pages_GL_Test, The_Preview_Is_Clipped_To_Its_Rectangle_And_Clipping_Ends_With_It) {
    Touch_Controls_Screen page(&services);
    page.Build();
    Draw(page);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    // The preview spans pixels 75..125 across and 37..62 down; the ring sits on its
    // right edge at (125, 50) with a radius of 12.5 pixels.
    int inside = 0, outside = 0;
    for (int x = 110; x <= 115; ++x) inside = std::max(inside, Blue(x, 50));
    for (int x = 127; x <= 140; ++x) outside = std::max(outside, Blue(x, 50));
    EXPECT_GT(inside, 100);
    EXPECT_EQ(outside, 0);
    page.Release();
}

TEST_F(Touch_Pages_GL_Test, The_Editor_Covers_The_Screen_With_Its_Background_Under_The_Controls) {
    Touch_Layout_Editor_Screen page(&services);
    page.Build();
    Draw(page);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    EXPECT_NEAR(Red(5, 5), 128, 3);    // the slab colour in a corner no control reaches
    EXPECT_NEAR(Red(195, 95), 128, 3);
    // The rage ring at the right edge, radius 1 view unit = 50 pixels: drawn over the slab.
    int ring = 0;
    for (int x = 147; x <= 153; ++x) ring = std::max(ring, Blue(x, 50));
    EXPECT_GT(ring, 200);
    page.Release();
}

}  // namespace
