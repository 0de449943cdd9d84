// The level behind the menus, drawn back from the compositor's target through
// the menu background shader with the configuration's tint: it keeps the
// level's light and dark apart and never burns out, however bright the level.
#include "app/screen_compositor.h"
#include "engine/graphics/render_target.h"
#include "game/render/quality_preset.h"
#include "game/schema/config_types_menus.h"
#include "game/ui/menu_gl_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class Compositor_Effect_Test : public Menu_GL_Fixture {
protected:
    void SetUp() override {
        Open(WINDOW_WIDTH, WINDOW_HEIGHT);
        if (HasFatalFailure()) return;
        menu_bg = Build_Data_Program("menu_bg");
        ASSERT_TRUE(menu_bg->Is_Valid());
        menu_bg_handle = std::make_shared<Resource_Entry>();
        menu_bg_handle->data = menu_bg.get();
        scene.Create_RGBA8(glm::ivec2(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2));
        ASSERT_NE(scene.Get_Target(), nullptr);
    }
    void TearDown() override {
        if (menu_bg_handle) menu_bg_handle->data = nullptr;
        scene.Destroy();
        menu_bg.reset();
        Menu_GL_Fixture::TearDown();
    }
    // The level's picture: one colour over the whole target.
    void Draw_Scene(float r, float g, float b) {
        GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, scene.Get_Target()->framebuffer);
        glViewport(0, 0, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2);
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
    }
    // The screen's middle pixel once the effect has drawn the scene.
    void Composite(Compositor_Effect& effect, unsigned char out[4]) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        effect.Draw(scene, WINDOW_WIDTH, WINDOW_HEIGHT);
        Pixel(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, out);
    }

    static constexpr int WINDOW_WIDTH = 64;
    static constexpr int WINDOW_HEIGHT = 36;
    std::unique_ptr<Shader_Program> menu_bg;
    Resource_Handle menu_bg_handle;
    Render_Target scene;
};

TEST_F(Compositor_Effect_Test, The_Menu_Tint_Keeps_Every_Brightness_Of_The_Level_Apart_And_Never_Clips) {
    // The configuration's own parameters for the world behind the menus.
    const Menu_General_Config config;
    Compositor_Effect effect(menu_bg_handle);
    effect.colorize_color = config.bg_fx_params_menu.colorize_color;
    effect.extra_brightness = config.bg_fx_params_menu.extra_brightness;
    effect.strength = 1.0f;

    // Greys from a night level to a white flash; 0.4 is a daylit meadow.
    const float greys[] = {0.1f, 0.25f, 0.4f, 0.6f, 0.8f, 1.0f};
    int previous_green = -1;
    for (const float grey : greys) {
        SCOPED_TRACE(testing::Message() << "grey " << grey);
        Draw_Scene(grey, grey, grey);
        unsigned char p[4];
        Composite(effect, p);
        for (int channel = 0; channel < 3; ++channel) EXPECT_LT(p[channel], 255) << "channel " << channel;
        // The tint's hue: blue and green well above red.
        EXPECT_GT(p[1], p[0] + 20);
        EXPECT_GE(p[2], p[1]);
        // A brighter level gives a brighter backdrop.
        EXPECT_GT(int(p[1]), previous_green);
        previous_green = p[1];
    }
}

TEST_F(Compositor_Effect_Test, At_Strength_Zero_The_Level_Comes_Through_Unchanged) {
    Compositor_Effect effect(menu_bg_handle);
    effect.strength = 0.0f;
    Draw_Scene(0.8f, 0.4f, 0.2f);
    unsigned char p[4];
    Composite(effect, p);
    EXPECT_NEAR(p[0], 204, 3);
    EXPECT_NEAR(p[1], 102, 3);
    EXPECT_NEAR(p[2], 51, 3);
}

}  // namespace

TEST(Menu_Background_Level_Targets, ArePresetsSizeAtMost1024AtEveryDetail) {
    const struct {
        const char* detail;
        int32_t size;
    } cases[] = {{"", 1024}, {"medium", 1024}, {"min", 1024}};
    for (const auto& c : cases) {
        Select_Quality_Preset(c.detail);
        EXPECT_EQ(Menu_Background_Level_Target_Size(), c.size) << "detail '" << c.detail << "'";
    }
    Select_Quality_Preset("");
}
