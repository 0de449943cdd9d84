// The strips of the screen-change effect put the captured picture back where it
// was when open, nothing when closed, and half-high half-bright bands between.
#include <cmath>

#include "engine/scene2d/node_tree_2d.h"
#include "game/tweaks/tweaks_hud.h"
#include "game/ui/menu_gl_fixture.h"
#include "game/ui/screen_change_effect.h"

namespace {

class Screen_Change_Effect_Test : public Menu_GL_Fixture {
protected:
    // Captures a picture: top half red, bottom half green (y from the top).
    void Capture_Two_Halves(Menu_Transition_Effect& effect) {
        // Draws straight into the effect's capture target. GL scissor rows count from the bottom,
        // so the first rectangle, rows height/2 up to height, is the top half of the picture. With
        // height 48 it covers rows 24 to 47, which are the 24 rows nearest the top.
        effect.Bind_Target();
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, height / 2, width, height - height / 2);
        glClearColor(1, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glScissor(0, 0, width, height / 2);
        glClearColor(0, 1, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
        // Back to the window framebuffer with a full-window viewport, so the following clear and
        // Render land in the window that Pixel reads.
        GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
    }
    void Clear_Window() {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_F(Screen_Change_Effect_Test, Open_Shows_The_Picture_Closed_Shows_Nothing) {
    Open(60, 48);
    auto effect = Create_Menu_Transition_Effect(shader, glm::vec2(60.0f, 48.0f));
    // 60 by 48 gives 12 strips of 48 / 12 = 4 rows each, the height the half-way test relies on.
    ASSERT_EQ(effect->Get_Strip_Count(), 12);
    Capture_Two_Halves(*effect);

    // Progress 1 is fully open, so each row must show the captured colour at the same place: red
    // above row 24 and green from it down.
    effect->Set_Progress(1.0f);
    Clear_Window();
    effect->Render();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    for (int y = 0; y < height; ++y) {
        unsigned char p[4];
        Pixel(30, y, p);
        const bool top = y < height / 2;
        EXPECT_EQ(p[0], top ? 255 : 0) << "row " << y;
        EXPECT_EQ(p[1], top ? 0 : 255) << "row " << y;
    }

    // At progress 0 every strip has zero height and the window keeps its black clear; every third
    // row is enough to catch a stray band.
    effect->Set_Progress(0.0f);
    Clear_Window();
    effect->Render();
    for (int y = 0; y < height; y += 3) {
        unsigned char p[4];
        Pixel(30, y, p);
        EXPECT_EQ(p[0] + p[1] + p[2], 0) << "row " << y;
    }
}

// White is captured and drawn at progress 0.5 over black. Each 4-row strip shrinks to its middle 2
// rows, and alpha 0.5 gives about 128 in red; the tolerance of 3 absorbs blending round-off.
TEST_F(Screen_Change_Effect_Test, Half_Way_Shows_Twelve_Half_Bands_At_Half_Intensity) {
    Open(60, 48);
    auto effect = Create_Menu_Transition_Effect(shader, glm::vec2(60.0f, 48.0f));
    effect->Bind_Target();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);

    effect->Set_Progress(0.5f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    effect->Render();
    // Strips are 4 rows high: rows 1 and 2 of each are covered, rows 0 and 3 not.
    for (int strip = 0; strip < 12; ++strip) {
        for (int row = 0; row < 4; ++row) {
            unsigned char p[4];
            Pixel(10, strip * 4 + row, p);
            const bool covered = row == 1 || row == 2;
            if (covered)
                EXPECT_NEAR(p[0], 128, 3) << "strip " << strip << " row " << row;
            else
                EXPECT_EQ(p[0], 0) << "strip " << strip << " row " << row;
        }
    }
}

// 50 is not a multiple of the strip count, yet at progress 1 every one of the 50 rows must be
// white, so the strips together still span the whole height.
TEST_F(Screen_Change_Effect_Test, A_Height_Off_The_Strip_Grid_Leaves_No_Gap) {
    Open(40, 50);
    auto effect = Create_Menu_Transition_Effect(shader, glm::vec2(40.0f, 50.0f));
    effect->Bind_Target();
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    GL_Get_Entry_Points().bind_framebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    effect->Set_Progress(1.0f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    effect->Render();
    for (int y = 0; y < height; ++y) {
        unsigned char p[4];
        Pixel(5, y, p);
        EXPECT_EQ(p[0], 255) << "row " << y;
    }
}

// 24 rows over 12 strips gives 2 rows each. Strip i is centred 1 + 2i rows from the top, stored
// from the bottom: i = 0 gives y 23 and i = 11 gives y 1. Its x is half the width, 16. Its height
// scale is the negated progress and its alpha the progress.
TEST_F(Screen_Change_Effect_Test, Progress_Sets_Every_Strip) {
    Open(32, 24);
    auto effect = Create_Menu_Transition_Effect(shader, glm::vec2(32.0f, 24.0f));
    effect->Set_Progress(0.25f);
    for (int32_t i = 0; i < effect->Get_Strip_Count(); ++i) {
        const Node_2D* strip = effect->Get_Strip(i);
        EXPECT_FLOAT_EQ(strip->scale_y, -0.25f);
        EXPECT_FLOAT_EQ(strip->a, 0.25f);
        EXPECT_FLOAT_EQ(strip->y, 24.0f - (1.0f + 2.0f * float(i)));
        EXPECT_FLOAT_EQ(strip->x, 16.0f);
    }
    // Rebuilding on each change keeps the strips at 12.
    menu__transition_effect__DEBUG__recreate_tiles = true;
    effect->Set_Progress(0.5f);
    effect->Set_Progress(0.75f);
    menu__transition_effect__DEBUG__recreate_tiles = false;
    EXPECT_EQ(effect->Get_Strip_Count(), 12);
    EXPECT_FLOAT_EQ(effect->Get_Strip(11)->scale_y, -0.75f);
}

// The full-texture switch draws the whole captured picture, bypassing the strips: row 5 is in the
// red top half and row 42 in the green bottom half.
TEST_F(Screen_Change_Effect_Test, Full_Texture_Debug_View_Draws_The_Picture_Whole) {
    Open(60, 48);
    auto effect = Create_Menu_Transition_Effect(shader, glm::vec2(60.0f, 48.0f));
    Capture_Two_Halves(*effect);
    effect->Set_Progress(1.0f);
    menu__transition_effect__DEBUG__render_full_texture = true;
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    effect->Render();
    menu__transition_effect__DEBUG__render_full_texture = false;
    unsigned char top[4], bottom[4];
    Pixel(30, 5, top);
    Pixel(30, 42, bottom);
    EXPECT_EQ(top[0], 255);
    EXPECT_EQ(bottom[1], 255);
}

}  // namespace
