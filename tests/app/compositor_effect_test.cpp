// The level behind the menus, drawn back from the compositor's target through
// the menu background shader with the configuration's tint: it keeps the
// level's light and dark apart and never burns out, however bright the level.
#include "app/screen_compositor.h"
#include "engine/graphics/render_target.h"
#include "game/render/quality_preset.h"
#include "game/schema/config_types_menus.h"
#include "game/ui/menu_gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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

TEST_F(Compositor_Effect_Test, A_Hard_Edge_In_The_Level_Comes_Out_Softened_Along_Both_Axes) {
    Compositor_Effect effect(menu_bg_handle);
    effect.strength = 1.0f;
    // A dark level with one bright half across its width, then across its
    // height: across either edge the backdrop steps through greens between the
    // two sides' on several neighbouring pixels, in every row and column tried.
    for (const bool columns : {true, false}) {
        SCOPED_TRACE(columns ? "vertical edge" : "horizontal edge");
        Draw_Scene(0.1f, 0.1f, 0.1f);
        GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, scene.Get_Target()->framebuffer);
        glEnable(GL_SCISSOR_TEST);
        if (columns)
            glScissor(WINDOW_WIDTH / 4, 0, WINDOW_WIDTH / 4, WINDOW_HEIGHT / 2);
        else
            glScissor(0, 0, WINDOW_WIDTH / 2, WINDOW_HEIGHT / 4);
        glClearColor(0.9f, 0.9f, 0.9f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        effect.Draw(scene, WINDOW_WIDTH, WINDOW_HEIGHT);

        const int across = columns ? WINDOW_WIDTH : WINDOW_HEIGHT;
        const int along = columns ? WINDOW_HEIGHT : WINDOW_WIDTH;
        for (int line = 4; line < along - 4; line += 5) {
            std::vector<int> greens;
            for (int i = 0; i < across; ++i) {
                unsigned char p[4];
                if (columns)
                    Pixel(i, line, p);
                else
                    Pixel(line, WINDOW_HEIGHT - 1 - i, p);
                greens.push_back(p[1]);
            }
            // Read along the line either way: the bright side may come first.
            const int dark = std::min(greens.front(), greens.back()), bright = std::max(greens.front(), greens.back());
            ASSERT_GT(bright, dark + 60) << "line " << line;
            int between = 0;
            for (const int green : greens) between += (green > dark + 10 && green < bright - 10) ? 1 : 0;
            // Scaling up alone leaves two such pixels; the softening spreads the edge wider.
            EXPECT_GE(between, 4) << "line " << line << ": the edge is not softened";
        }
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

TEST(Menu_Background_Level_Targets, FollowTheCompositorsPictureWithinThePresetAndAt1024Most) {
    // The picture is the compositor's capture target: half the screen each way.
    const struct {
        const char* detail;
        int32_t width, height;
        int32_t size;
    } cases[] = {
        {"", 640, 360, 640},     // 1280 x 720: the longer side, a whole 10 texels a cell
        {"", 960, 540, 960},     // 1920 x 1080
        {"", 683, 384, 704},     // 1366 x 768: rounded up to whole texels a cell
        {"", 360, 640, 640},     // a portrait screen: still the longer side
        {"", 1280, 720, 1024},   // 2560 x 1440: never above 1024
        {"medium", 640, 360, 640},
        {"min", 640, 360, 640},
        {"min", 1920, 1080, 1024},
        {"", 1, 1, 64},          // a tiny or broken window: one texel a cell at least
        {"", 0, 0, 64},
        {"", -5, -5, 64},
    };
    for (const auto& c : cases) {
        Select_Quality_Preset(c.detail);
        EXPECT_EQ(Menu_Background_Level_Target_Size(c.width, c.height), c.size)
            << "detail '" << c.detail << "', picture " << c.width << " x " << c.height;
    }
    Select_Quality_Preset("");
}
