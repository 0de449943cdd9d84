// A page built from the game's layout file with two buttons and an option
// line, drawn on a real context and navigated by keys: the highlight band is
// probed where the layout puts each line.
#include <vector>

#include "engine/core/input.h"
#include "engine/graphics/texture.h"
#include "engine/text/font_fixture.h"
#include "game/schema/enums_l10n.h"
#include "game/ui/menu_gl_fixture.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/menu_test_support.h"
#include "game/tweaks/tweaks_hud.h"

namespace {

using menu_test::Press;
using menu_test::Release_Keys;

class Two_Buttons_Page : public Menu_Page {
public:
    using Menu_Page::Menu_Page;
    void Build() override {
        Menu_Page::Build();
        Add_Button("menu_general_line_1", "A", 0);
        Add_Button("menu_general_line_2", "B", 0);
        Add_Value_Option_List(this, "menu_general_line_3", L10n::id_menu_default, VALUES, 3, &setting, 1.0f);
    }
    static constexpr Option_Value_Entry VALUES[3] = {{"A", 0.5f}, {"B", 1.0f}, {"AB", 2.0f}};
    float setting = 1.0f;
};

class Menu_Page_GL_Test : public Menu_GL_Fixture {
protected:
    void SetUp() override {
        // 1920 x 1080 layout units onto 192 x 108 pixels: one pixel per ten units.
        Open(window_width, window_height);
        ASSERT_TRUE(menu_test::Load_Game_Layout(layout_page));
        white = Make_White_Texture(16);
        white_record = Texture_Data{white, 16.0f, 16.0f, 4};
        white_handle = menu_test::Handle_Of(&white_record);

        font_fixture = std::make_unique<Font_Fixture>(white);
        std::shared_ptr<Text_Font> fonts[FONT_COUNT];
        fonts[0] = std::make_shared<Text_Font>(font_fixture->texture, font_fixture->font);
        font_set = std::make_unique<Font_Set>(fonts);
        font_set->active[0] = fonts[0].get();
        font_set->active[1] = fonts[0].get();

        services.fonts = font_set.get();
        services.sprite_shader = shader;
        services.layout = menu_test::Handle_Of(&layout_page);
        services.find_texture = [this](int32_t) { return white_handle; };
        services.keyboard = &keyboard;
        services.screen_size = glm::vec2(192.0f, 108.0f);
        services.style.selector_color = glm::vec4(1.0f);
    }
    void TearDown() override {
        white_handle->data = nullptr;
        services.layout->data = nullptr;
        font_set.reset();
        font_fixture.reset();
        glDeleteTextures(1, &white);
        Menu_GL_Fixture::TearDown();
    }
    void Run(Menu_Page& page, int frames) {
        for (int i = 0; i < frames; ++i) {
            page.Update(0.1f);
            page.Animate(0.1f, false);
            Release_Keys(keyboard);
        }
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        page.Render(nullptr);
    }
    // The highlight band lies left of the texts of each line.
    bool Band_At(int row) const {
        unsigned char p[4];
        Pixel(60, row, p);
        return p[0] > 128;
    }

    int window_width = 192;
    int window_height = 108;
    Menu_Layout::Page layout_page;
    GLuint white = 0;
    Texture_Data white_record;
    Resource_Handle white_handle;
    std::unique_ptr<Font_Fixture> font_fixture;
    std::unique_ptr<Font_Set> font_set;
    Keyboard_State keyboard;
    Menu_Services services;
};

TEST_F(Menu_Page_GL_Test, Keys_Move_The_Highlight_Over_The_Lines) {
    Two_Buttons_Page page(&services);
    page.Build();
    Run(page, 10);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // Layout y -210 and -90 for the buttons; the option line's band sits between
    // its label (30) and its value row below, at 52.
    const int rows[3] = {33, 45, 59};
    struct Step {
        int key;
        int selected;
    };
    const Step steps[] = {{-1, 0}, {KEY_DOWN, 1}, {KEY_DOWN, 2}, {KEY_DOWN, 0}, {KEY_UP, 2}};
    for (const Step& s : steps) {
        if (s.key >= 0) Press(keyboard, s.key);
        Run(page, 5);
        SCOPED_TRACE(testing::Message() << "selected " << s.selected);
        EXPECT_EQ(page.Get_Navigation()->selected_index, s.selected);
        for (int line = 0; line < 3; ++line) EXPECT_EQ(Band_At(rows[line]), line == s.selected) << "line " << line;
    }
    // The option line is selected: Right steps its value.
    Press(keyboard, KEY_RIGHT);
    Run(page, 1);
    EXPECT_FLOAT_EQ(page.setting, 2.0f);
    // Ink of the texts shows up too: the first button's label, centred on the band.
    unsigned char p[4];
    bool ink = false;
    for (int x = 90; x < 102 && !ink; ++x) {
        Pixel(x, 33, p);
        ink = p[0] > 128;
    }
    EXPECT_TRUE(ink);
}

// The outlines are a few thousandths of the screen wide: a larger window shows them.
class Menu_Page_Outline_Test : public Menu_Page_GL_Test {
protected:
    Menu_Page_Outline_Test() {
        window_width = 1280;
        window_height = 720;
    }
};

TEST_F(Menu_Page_Outline_Test, Button_Outlines_Show_Only_With_Their_Tweak) {
    const std::string shaders = std::string(HM_SOURCE_DIR_PATH) + "/data/shaders/";
    const std::string common = Read_Text(shaders + "common.vert");
    Shader_Program flat;
    flat.Build(common.c_str(), Read_Text(shaders + "flat.vert").c_str(), common.c_str(),
               Read_Text(shaders + "flat.frag").c_str());
    ASSERT_TRUE(flat.Is_Valid());
    services.flat_shader = std::make_shared<Resource_Entry>();
    services.flat_shader->data = &flat;
    // Green where an outline runs: a few pixels either side of the left edge.
    auto green_near = [this](const Rect2D& bounds) {
        const float aspect = float(width) / float(height);
        const int x = int((bounds.min.x + aspect) / (2.0f * aspect) * float(width));
        const int y = int(((bounds.min.y + bounds.max.y) * 0.5f + 1.0f) * 0.5f * float(height));
        for (int dx = -2; dx <= 2; ++dx) {
            unsigned char p[4];
            Pixel(x + dx, y, p);
            if (p[1] > 128 && p[0] < 64 && p[2] < 64) return true;
        }
        return false;
    };
    for (const bool shown : {false, true}) {
        menu__debug__render_button_boxes = shown;
        Two_Buttons_Page page(&services);
        page.Build();
        Run(page, 2);
        const Rect2D bounds = page.root.children[0]->Get_Bounds();
        EXPECT_EQ(green_near(bounds), shown);
        page.Release();
    }
    menu__debug__render_button_boxes = false;
    services.flat_shader->data = nullptr;
}

}  // namespace
