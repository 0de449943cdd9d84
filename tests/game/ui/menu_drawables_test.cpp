// Layout animation: key sampling, fitting the layout into any screen, layer
// order, and the life of a drawable after its creator lets go.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/ui/menu_drawables.h"
#include "game/ui/menu_test_support.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

using menu_test::Animation;
using menu_test::Item;

// The opacity keys 20 and 60 are expected back as 0.2 and 0.6, so the test expects opacity scaled
// by 1/100. Outside the two keys the straight line through them continues: at time 0.1 the line
// from (0.2, 20) to (0.6, 60) gives 10, which reads as alpha 0.1. Time 5 on an animation of length
// 1 samples as time 1. The rotation key of 90 is expected back as pi/2, in radians.
TEST(Menu_Layout_Animation_Test, Keys_Are_Sampled_Before_Between_And_After) {
    Menu_Layout::Page page;
    page.layout_size = glm::vec2(200.0f, 100.0f);
    Menu_Layout::Item_Animation a = Animation("in", 1.0f);
    // Keys at 0.2 and 0.6: before 0.2 and after 0.6 the line continues.
    a.properties.opacity = {{0.2f, 20.0f}, {0.6f, 60.0f}};
    a.properties.rot = {{0.0f, 90.0f}};  // a single key is constant
    struct Case {
        float time;
        float alpha;
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.1f, 0.1f}, {0.2f, 0.2f}, {0.4f, 0.4f},
                          {0.6f, 0.6f}, {0.8f, 0.8f}, {1.0f, 1.0f}, {5.0f, 1.0f}};  // clamped to the length
    for (const Case& c : cases) {
        Item_Transform t;
        ASSERT_TRUE(Evaluate_Item_Animation(c.time, 200.0f, 100.0f, page, &a, 0.0f, 0.0f, t));
        EXPECT_NEAR(t.a, c.alpha, 1e-5f) << "time " << c.time;
        EXPECT_NEAR(t.rotation, 3.14159265f / 2.0f, 1e-5f);
    }
    // Three keys: the segment that ends at or after t is used.
    a.properties.pos = {{0.0f, glm::vec2(0.0f)}, {0.5f, glm::vec2(50.0f, 0.0f)}, {1.0f, glm::vec2(0.0f)}};
    Item_Transform t;
    // Time 0.75 falls in the 0.5 to 1.0 segment, halfway from 50 to 0, so x is 25 layout units. A
    // 200 x 100 screen over a 200 x 100 layout gives b = min(1, 1) / 100, and twice b times 25 is
    // 0.5.
    Evaluate_Item_Animation(0.75f, 200.0f, 100.0f, page, &a, 0.0f, 0.0f, t);
    EXPECT_NEAR(t.x, 2.0f * (1.0f / 100.0f) * 25.0f, 1e-5f);
}

// Positions and sizes are expected as 2 * b * layout value, which makes the screen height 2 view
// units: on 1920 x 1080 the centre 540 lands on y 1.0, and the 108 high item is 0.2 high. A
// stretch of 1 on an axis takes the position as its share of the layout times the screen's extent
// instead. For example, 960 / 1920 of the 2 * 2560 / 1080 wide view gives 2560 / 1080. Sizes keep
// the fitted scale b.
TEST(Menu_Layout_Animation_Test, Fit_And_Stretch) {
    Menu_Layout::Page page;
    page.layout_size = glm::vec2(1920.0f, 1080.0f);
    const Menu_Layout::Item_Animation a = Animation("idle", 1.0f, glm::vec2(960.0f, 540.0f), glm::vec2(192.0f, 108.0f));
    struct Case {
        float screen_w, screen_h, stretch_x, stretch_y;
        float x, y, w, h;
    };
    // b = min(sw / 1920, sh / 1080) / sh
    const float b_wide = (1080.0f / 1080.0f) / 1080.0f;  // 2560 x 1080: height limits
    const float b_tall = (800.0f / 1920.0f) / 1000.0f;   // 800 x 1000: width limits
    const Case cases[] = {
        {1920.0f, 1080.0f, 0, 0, 960.0f * 2.0f / 1080.0f, 1.0f, 192.0f * 2.0f / 1080.0f, 0.2f},
        {2560.0f, 1080.0f, 0, 0, 2.0f * b_wide * 960.0f, 2.0f * b_wide * 540.0f, 2.0f * b_wide * 192.0f,
         2.0f * b_wide * 108.0f},
        {800.0f, 1000.0f, 0, 0, 2.0f * b_tall * 960.0f, 2.0f * b_tall * 540.0f, 2.0f * b_tall * 192.0f,
         2.0f * b_tall * 108.0f},
        // Half the layout width to the right sits on the right edge of any screen.
        {2560.0f, 1080.0f, 1, 0, 2560.0f / 1080.0f, 2.0f * b_wide * 540.0f, 2.0f * b_wide * 192.0f,
         2.0f * b_wide * 108.0f},
        {800.0f, 1000.0f, 1, 1, 0.8f, 1.0f, 2.0f * b_tall * 192.0f, 2.0f * b_tall * 108.0f},
    };
    for (const Case& c : cases) {
        Item_Transform t;
        ASSERT_TRUE(Evaluate_Item_Animation(0.0f, c.screen_w, c.screen_h, page, &a, c.stretch_x, c.stretch_y, t));
        SCOPED_TRACE(testing::Message() << c.screen_w << " x " << c.screen_h << " stretch " << c.stretch_x);
        EXPECT_NEAR(t.x, c.x, 1e-4f);
        EXPECT_NEAR(t.y, c.y, 1e-4f);
        EXPECT_NEAR(t.w, c.w, 1e-4f);
        EXPECT_NEAR(t.h, c.h, 1e-4f);
    }
}

TEST(Menu_Layout_Animation_Test, A_Layout_Without_A_Positive_Size_Is_Refused) {
    const Menu_Layout::Item_Animation a = Animation("idle", 1.0f, glm::vec2(10.0f));
    // The line is logged once for a layout, not every frame: a layout an earlier
    // test in this process used may already have had its line, so it is checked
    // in a new run of the program.
    Expect_In_Fresh_Process([&] {
        Log_Capture log;
        Menu_Layout::Page page;
        page.layout_size = glm::vec2(-1.0f);
        Item_Transform t;
        Evaluate_Item_Animation(0.0f, 100.0f, 100.0f, page, &a, 0.0f, 0.0f, t);
        return log.Contains("is not positive");
    });
    // Each size has a component that is not positive; each must be refused, and the transform must
    // still read x 0 and w 1 afterwards.
    const glm::vec2 sizes[] = {glm::vec2(-1.0f), glm::vec2(0.0f, 100.0f), glm::vec2(100.0f, 0.0f)};
    for (const glm::vec2 size : sizes) {
        Menu_Layout::Page page;
        page.layout_size = size;
        Item_Transform t;
        EXPECT_FALSE(Evaluate_Item_Animation(0.0f, 100.0f, 100.0f, page, &a, 0.0f, 0.0f, t));
        EXPECT_EQ(t.x, 0.0f);
        EXPECT_EQ(t.w, 1.0f);
    }
}

// Records the order of draws into a shared log.
class Recording_Drawable : public Menu_Drawable {
public:
    // log is not owned; Make points it at the fixture's drawn vector.
    Recording_Drawable(std::vector<int>* log_, int name_) : log(log_), name(name_) {}
    void Draw(const Menu_Draw_Params& params, const Menu_Layout::Item* item, const Item_Transform* t) override {
        log->push_back(name);
        // Keeping a copy, or a default transform when none is passed, lets tests read what the
        // last frame drew even after they have let the drawable go.
        last = t ? *t : Item_Transform{};
        Menu_Drawable::Draw(params, item, t);
    }
    std::vector<int>* log;
    int name;
    Item_Transform last;
};

class Menu_Draw_List_Test : public ::testing::Test {
protected:
    // back sits on layer 10 and front on layer 0 for ordering. fading has an in of 0.3, an idle of
    // 1.0 and an out of 0.5 whose opacity falls from 100 to 0. plain has only an idle of 0.4.
    void SetUp() override {
        page.layout_size = glm::vec2(200.0f, 200.0f);
        page.layout_items.push_back(Item("back", 10, {Animation("idle", 1.0f)}));
        page.layout_items.push_back(Item("front", 0, {Animation("idle", 1.0f)}));
        Menu_Layout::Item_Animation out = Animation("out", 0.5f);
        out.properties.opacity = {{0.0f, 100.0f}, {0.5f, 0.0f}};
        page.layout_items.push_back(Item("fading", 0, {Animation("in", 0.3f), Animation("idle", 1.0f), out}));
        page.layout_items.push_back(Item("plain", 0, {Animation("idle", 0.4f)}));
        // The screen matches the 200 x 200 layout, so b = 1/200 and 100 layout units span 1 view
        // unit.
        instance = std::make_unique<Menu_Layout_Instance>(menu_test::Handle_Of(&page), nullptr, glm::vec2(200.0f));
    }
    std::shared_ptr<Recording_Drawable> Make(const char* id, int name, int order = 0) {
        auto d = std::make_shared<Recording_Drawable>(&drawn, name);
        d->Set_Item_Id(id);
        d->order = order;
        return d;
    }
    Menu_Layout::Page page;
    std::unique_ptr<Menu_Layout_Instance> instance;
    std::vector<int> drawn;
};

// The expected 3, 2, 4, 1 draws the back item's drawable (layer 10) first despite its order of
// 500. The front drawables follow by ascending order: -999, 0, 99.
TEST_F(Menu_Draw_List_Test, Higher_Layers_Behind_Then_Lower_Order_Behind) {
    instance->Add(Make("front", 1, 99));
    instance->Add(Make("front", 2, -999));
    instance->Add(Make("back", 3, 500));
    instance->Add(Make("front", 4, 0));
    drawn.clear();
    instance->Draw(0.0f);
    EXPECT_EQ(drawn, (std::vector<int>{3, 2, 4, 1}));
}

// One entry in drawn right after Add shows that adding draws once, placing the bounds while
// leaving the time at 0.
TEST_F(Menu_Draw_List_Test, Adding_Places_At_Once) {
    auto d = Make("front", 1);
    d->x = 0.5f;
    instance->Add(d);
    EXPECT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(d->bounds.min.x, 0.5f - 0.5f, 1e-5f);  // 100 of 200 layout units: 1 view unit wide
    EXPECT_NEAR(d->bounds.max.x, 0.5f + 0.5f, 1e-5f);
    EXPECT_EQ(d->time, 0.0f);
}

// After release, the instance's entry keeps the drawable alive and switches it to out at time 0.
// The alpha values show each frame drawing at the time reached before it steps: 1.0 at time 0,
// then 0.5 at 0.25. Once the time has reached the 0.5 length, the next frame is the last.
TEST_F(Menu_Draw_List_Test, A_Dropped_Drawable_Plays_Out_Then_Leaves) {
    auto fading = Make("fading", 1);
    instance->Add(fading);
    instance->Draw(0.1f);  // "in" is running
    EXPECT_EQ(fading->animation, Menu_Animation_In());
    // raw stays valid only while the instance's entry owns the drawable, and it is not read after
    // the entry is removed.
    Recording_Drawable* raw = fading.get();
    fading.reset();
    instance->Draw(0.1f);
    EXPECT_EQ(raw->animation, Menu_Animation_Out());
    EXPECT_EQ(raw->time, 0.0f);
    ASSERT_EQ(instance->root.entries.size(), 1u);
    instance->Draw(0.25f);
    EXPECT_NEAR(raw->last.a, 1.0f, 1e-5f);
    instance->Draw(0.25f);
    EXPECT_NEAR(raw->last.a, 0.5f, 1e-5f);
    EXPECT_EQ(instance->root.entries.size(), 1u);
    instance->Draw(0.25f);  // time had reached the length: gone after this frame
    EXPECT_TRUE(instance->root.entries.empty());
}

// plain has no in, so it starts in idle. Once released, its 0.4 idle plays out: it is still listed
// after the times 0.3 and 0.6, and the frame after that removes it.
TEST_F(Menu_Draw_List_Test, Without_In_Idle_Plays_Once_Then_Leaves) {
    auto plain = Make("plain", 1);
    instance->Add(plain);
    EXPECT_EQ(plain->animation, Menu_Animation_Idle());
    plain.reset();
    instance->Draw(0.3f);
    EXPECT_EQ(instance->root.entries.size(), 1u);
    instance->Draw(0.3f);
    EXPECT_EQ(instance->root.entries.size(), 1u);
    instance->Draw(0.3f);
    EXPECT_TRUE(instance->root.entries.empty());
}

// Held by the test, the drawable is never removed. After 30 frames of 0.1, far beyond the 0.3 in,
// its animation is still expected to be in.
TEST_F(Menu_Draw_List_Test, A_Held_Drawable_Stays) {
    auto fading = Make("fading", 1);
    instance->Add(fading);
    for (int i = 0; i < 30; ++i) instance->Draw(0.1f);
    EXPECT_EQ(instance->root.entries.size(), 1u);
    EXPECT_EQ(fading->animation, Menu_Animation_In());
}

// The Add draw and two frames all meet the unknown id, yet the warning is expected once and
// nothing reaches drawn.
TEST_F(Menu_Draw_List_Test, A_Missing_Item_Is_Logged_Once_And_Drawn_Nowhere) {
    Log_Capture log;
    auto missing = Make("no_such_item", 1);
    instance->Add(missing);
    instance->Draw(0.1f);
    instance->Draw(0.1f);
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(log.Count("No layout item"), 1);
}

// The list's x of 0.25 shifts a to 0.25, while b keeps its y of 0.5. Each child is 1 unit across
// around its place, so the list's bounds reach -0.25 in x from a and 1.0 in y from b.
TEST_F(Menu_Draw_List_Test, Nested_Lists_Offset_Their_Entries_And_Bound_Them) {
    auto list = std::make_shared<Menu_Draw_List>();
    list->x = 0.25f;
    auto a = Make("front", 1);
    auto b = Make("back", 2);
    b->y = 0.5f;
    list->Add(a);
    list->Add(b);
    instance->Add(list);
    instance->Draw(0.0f);
    EXPECT_NEAR(a->last.x, 0.25f, 1e-5f);
    EXPECT_NEAR(b->last.y, 0.5f, 1e-5f);
    EXPECT_NEAR(list->bounds.min.x, -0.25f, 1e-5f);
    EXPECT_NEAR(list->bounds.max.y, 1.0f, 1e-5f);
    // A nested list nobody holds is let go at once: nested entries never play "out".
    a.reset();
    list.reset();
    // b is still held by the test, yet this frame empties the root, so dropping the list takes its
    // entries with it.
    instance->Draw(0.0f);
    EXPECT_TRUE(instance->root.entries.empty());
}

// The list is the label's only owner, and the test holds the list, so after 2 seconds the label is
// expected to be still in its in animation at full opacity.
TEST_F(Menu_Draw_List_Test, A_Label_Held_Only_By_Its_Button_List_Stays_Shown) {
    auto list = std::make_shared<Menu_Draw_List>();
    list->Add(Make("fading", 1));
    instance->Add(list);
    for (int i = 0; i < 20; ++i) instance->Draw(0.1f);
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_EQ(list->entries[0]->animation, Menu_Animation_In());
    // The cast holds because the entry came from Make.
    EXPECT_NEAR(static_cast<Recording_Drawable&>(*list->entries[0]).last.a, 1.0f, 1e-5f);
}

}  // namespace
