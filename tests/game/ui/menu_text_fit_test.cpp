// Every menu page in every language, laid out with the game's own fonts, strings,
// layout and configuration: no text is wider than the box the layout gives it
// or runs off the screen, no two texts cross, no option arrow covers a text,
// and the highlight over a selected element covers no other element's text.
// Option lines are stepped through all their values (the credits and licence
// pages so through all their pages), the slots show a hundred hours played, the
// key bindings their remap too, and every level's name is tried where the pause
// page shows it. The test prints the widest overflow it met and every fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/input.h"
#include "engine/core/pointer_tracker.h"
#include "engine/graphics/format_handlers.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/resources/resource_loader.h"
#include "engine/resources/resource_types.h"
#include "engine/scene2d/node_tree_2d.h"
#include "engine/text/l10n.h"
#include "engine/text/localization.h"
#include "engine/text/text_font.h"
#include "game/assets/asset_manifest.h"
#include "game/schema/config_registration.h"
#include "game/schema/enums_config_ids_level.h"
#include "game/schema/enums_l10n.h"
#include "game/schema/tweak_db.h"
#include "game/sim/level_start.h"
#include "game/sim/save_data.h"
#include "game/ui/accessibility_pages.h"
#include "game/ui/binding_pages.h"
#include "game/ui/button_tip_page.h"
#include "game/ui/credits_page.h"
#include "game/ui/display_options_page.h"
#include "game/ui/ending_pages.h"
#include "game/ui/intro_page.h"
#include "game/ui/level_start_page.h"
#include "game/ui/license_page.h"
#include "game/ui/main_menu_page.h"
#include "game/ui/memory_stone_page.h"
#include "game/ui/menu_drawables.h"
#include "game/ui/menu_option_list.h"
#include "game/ui/menu_page.h"
#include "game/ui/menu_services.h"
#include "game/ui/menu_test_support.h"
#include "game/ui/options_pages.h"
#include "game/ui/pause_page.h"
#include "game/ui/save_slot_pages.h"
#include "game/ui/sprite_batch_2d.h"
#include "game/ui/touch_control_pages.h"

namespace {

// The screen size given to the pages and used to turn view units into pixels.
constexpr float SCREEN_WIDTH = 1280.0f;
constexpr float SCREEN_HEIGHT = 720.0f;
// View units (the screen is 2 high) to pixels of the 1280 x 720 screen.
constexpr float PIXELS_PER_UNIT = SCREEN_HEIGHT * 0.5f;
// A glyph's picture may reach up to a pixel past the pen (its antialiased edge),
// so a text that ends exactly at its box's edge can show there; strays within
// this count as none.
constexpr float SLACK = 1.0f;
// Use_Language takes languages 0 to 9, and the main test walks every one of them.
constexpr int32_t LANGUAGE_COUNT = 10;

// Each entry of the id list expands to its name as a string, so index i of L10N_ID_NAMES names
// string id i.
#define HM_L10N_NAME(name, value) #name,
const char* const L10N_ID_NAMES[] = {HM_L10N_ID_LIST(HM_L10N_NAME)};
#undef HM_L10N_NAME
// The enumeration ends with its NONE value, which names no string.
constexpr int L10N_NAME_COUNT = int(sizeof(L10N_ID_NAMES) / sizeof(L10N_ID_NAMES[0])) - 1;

// Returns the whole file, or an empty string when it cannot be read; callers treat empty as
// missing.
std::string Read_Text(const std::string& path) {
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    std::string text = buffer.begin ? std::string(reinterpret_cast<const char*>(buffer.begin), buffer.Size()) : "";
    Free_File_Buffer(buffer);
    return text;
}

// The game's strings file and its 24 fonts as the data set builds them (the
// glyph metrics matter here; the glyph pictures stand on one texture record).
struct Real_Text {
    // The handler parses the strings file and frees the data it prepared. strings holds that data
    // while L10n uses it.
    std::unique_ptr<Localization_Data_Handler> handler = std::make_unique<Localization_Data_Handler>();
    Resource_Handle strings = std::make_shared<Resource_Entry>();
    const char* string_names[L10N_NAME_COUNT];
    BMFont::Font descriptions[FONT_COUNT];
    Resource_Handle description_handles[FONT_COUNT];
    // One 1024 x 1024 record with 4 channels stands for every font page, since only glyph metrics
    // are checked.
    Texture_Data texture_record{1, 1024.0f, 1024.0f, 4};
    Resource_Handle texture = std::make_shared<Resource_Entry>();
    std::unique_ptr<Font_Set> fonts;
    bool loaded = false;

    // Each of the FONT_COUNT fonts is read from its BMFont XML in the build directory. The first
    // missing font returns at once, leaving loaded false and fonts unset. A row's line height
    // change applies only when its marker is above 0. The strings load last, and loaded becomes
    // true only when Prepare returns data.
    Real_Text() {
        texture->data = &texture_record;
        std::shared_ptr<Text_Font> made[FONT_COUNT];
        for (int32_t i = 0; i < FONT_COUNT; ++i) {
            const char* path = Get_Asset_Path(Find_Asset_Index(FONT_TABLE[i].description_asset_name));
            const std::string xml = path ? Read_Text(std::string(HM_BUILD_DIR_PATH) + "/" + Loose_File_Path(path)) : "";
            if (xml.empty()) return;
            Read_BMFont_Xml(xml.data(), int32_t(xml.size()), FONT_TABLE[i].description_asset_name, descriptions[i]);
            description_handles[i] = menu_test::Handle_Of(&descriptions[i]);
            const Font_Table_Row& row = FONT_TABLE[i];
            made[i] = std::make_shared<Text_Font>(texture, description_handles[i], row.description_asset_name,
                                                  row.marker > 0 ? row.line_height_change : 0);
        }
        fonts = std::make_unique<Font_Set>(made);

        for (int i = 0; i < L10N_NAME_COUNT; ++i) string_names[i] = L10N_ID_NAMES[i] + 3;  // past "id_"
        handler->Set_Name_Tables(string_names, L10N_NAME_COUNT, L10N_GROUP_NAMES, L10N_GROUP_COUNT);
        const std::string xml = Read_Text(std::string(HM_SOURCE_DIR_PATH) + "/data/strings.l10n.xml");
        if (xml.empty()) return;
        // The XML is copied into a buffer the handler allocates, loaded, then prepared into the
        // data that strings hands to L10n.
        Resource_Buffer buffer = handler->Allocate_Buffer(int32_t(xml.size()));
        std::copy(xml.begin(), xml.end(), reinterpret_cast<char*>(buffer.data));
        strings->data = handler->Prepare(handler->Load(Resource_Description(), buffer), nullptr, 0);
        loaded = strings->data != nullptr;
    }
    // L10n is shut down before the strings it was given are freed. The handles' data pointers are
    // cleared because they point at members of this struct, which go with it.
    ~Real_Text() {
        L10n_Shutdown();
        if (strings->data) handler->Free(strings->data);
        for (Resource_Handle& handle : description_handles)
            if (handle) handle->data = nullptr;
        texture->data = nullptr;
    }
    // Strings and fonts of the language (0 to 9) from now on.
    void Use_Language(int32_t language) { L10n_Init(strings, fonts.get(), language, 0); }
};

// pixels gives each fault's size and orders the printed list, largest first.
struct Text_Fault {
    std::string where;
    std::string what;
    float pixels = 0.0f;
};

// Keeps the first line, cut to 40 characters plus "..." when longer; a 50-character line prints as
// its first 40 characters and "...".
std::string Excerpt(const std::string& text) {
    std::string line = text.substr(0, text.find('\n'));
    return line.size() > 40 ? line.substr(0, 40) + "..." : line;
}

// box and ink are both in view units, so their differences times PIXELS_PER_UNIT give pixels.
struct Drawn_Text {
    std::string item;
    std::string text;
    Rect2D box;  // the layout item's rectangle
    Rect2D ink;  // the laid-out glyphs
    // Moved by the page to a place the player chooses (the touch editor's
    // labels follow the controls): it may land on anything.
    bool placed_by_page = false;
};

// The overlap must exceed slack on both axes. With a spanning x 0..1, b spanning 0.99..2 and a
// slack of 0.02, b.min.x + 0.02 = 1.01 is not below 1, so the two do not cross.
bool Crosses(const Rect2D& a, const Rect2D& b, float slack) {
    return a.min.x + slack < b.max.x && b.min.x + slack < a.max.x && a.min.y + slack < b.max.y &&
           b.min.y + slack < a.max.y;
}

bool Ends_With(const std::string& text, const char* end) {
    const std::string tail(end);
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// What one frame of a page shows, with every text laid out again, without its
// appear effect, exactly where and as large as the page draws it.
class Page_Picture {
public:
    // Without a layout instance or a loaded layout, the lists stay empty. The draw params come
    // from the instance at time 0 and are reused for every measurement.
    explicit Page_Picture(Menu_Page& page) {
        Menu_Layout_Instance* instance = page.Get_Layout_Instance();
        if (!instance || !instance->Get_Layout()) return;
        params = instance->Make_Params(0.0f);
        layout = params.layout;
        Collect(instance->root);
    }
    std::vector<Drawn_Text> texts;
    std::vector<Rect2D> arrows;
    std::vector<Rect2D> panels;  // the page's backgrounds

private:
    // Draw lists with no item id only group entries, so they are walked into. Any other entry
    // without a layout item is skipped, as are invisible entries and everything under them.
    void Collect(const Menu_Draw_List& list) {
        for (const std::shared_ptr<Menu_Drawable>& entry : list.entries) {
            if (!entry->visible) continue;
            if (entry->Is_Draw_List() && !entry->item_id) {
                Collect(static_cast<const Menu_Draw_List&>(*entry));
                continue;
            }
            const Menu_Layout::Item* item = entry->item_id ? Find_Layout_Item(*layout, entry->item_id) : nullptr;
            if (!item) continue;
            // The entry's own animation is used, or the "in" animation when it has none. Items
            // lacking that animation fall back to their idle animation.
            const uint32_t animation_id = entry->animation ? entry->animation : Menu_Animation_In();
            const Menu_Layout::Item_Animation* animation = Find_Item_Animation(*item, animation_id);
            if (!animation) animation = Find_Item_Animation(*item, Menu_Animation_Idle());
            Item_Transform t;
            // The item's transform is evaluated at the entry's own time, then moved by the entry's
            // and the list's offsets and scaled by both scales, to match where the page draws it.
            Evaluate_Item_Animation(entry->time, params.screen_width, params.screen_height, *layout, animation,
                                    entry->stretch_x, entry->stretch_y, t);
            t.x += entry->x + list.x;
            t.y += entry->y + list.y;
            t.w *= list.scale_x * entry->scale_x;
            t.h *= list.scale_y * entry->scale_y;
            if (const auto* text = dynamic_cast<const Menu_Text*>(entry.get())) {
                Measure(*text, *item, t);
            } else if (dynamic_cast<const Menu_Sprite*>(entry.get())) {
                const Rect2D box{glm::vec2(t.x - t.w * 0.5f, t.y - t.h * 0.5f), glm::vec2(t.x + t.w * 0.5f, t.y + t.h * 0.5f)};
                if (Ends_With(item->id, "_option_left") || Ends_With(item->id, "_option_right")) arrows.push_back(box);
                if (item->id.rfind("menu_background", 0) == 0) panels.push_back(box);
            }
        }
    }
    // Drawing a copy into a scratch context on this picture's own tree leaves the page's nodes
    // untouched. Clearing effect and on_draw makes the copy lay out its full text at once. Only
    // the first text node is read; a text with no node or with zero-width ink is not recorded. A
    // text with a nonzero x or y of its own is marked as placed by the page.
    void Measure(const Menu_Text& text, const Menu_Layout::Item& item, const Item_Transform& t) {
        Menu_Text copy = text;
        copy.effect.reset();
        copy.on_draw = nullptr;
        Menu_Draw_Context scratch(&tree);
        Menu_Draw_Params measured = params;
        measured.context = &scratch;
        copy.Draw(measured, &item, &t);
        const Frame_Node_Lists& lists = scratch.Get_Node_Lists(0);
        if (lists.text_count == 0) return;
        const Rect2D ink = lists.text_nodes[0]->Get_World_Bounds();
        if (ink.max.x - ink.min.x <= 0.0f) return;  // nothing to read
        texts.push_back(Drawn_Text{item.id, text.text,
                                   Rect2D{glm::vec2(t.x - t.w * 0.5f, t.y - t.h * 0.5f),
                                          glm::vec2(t.x + t.w * 0.5f, t.y + t.h * 0.5f)},
                                   ink, text.x != 0.0f || text.y != 0.0f});
    }

    // Owns the nodes that every Measure creates.
    Node_Tree_2D tree;
    Menu_Draw_Params params;
    const Menu_Layout::Page* layout = nullptr;
};

class Menu_Text_Fit : public ::testing::Test {
protected:
    // The general menu config with id 0 supplies both the style and the selector's widest vertical
    // stretch, which is the y of its scale range. Inspect_Highlight uses that stretch.
    void SetUp() override {
        ASSERT_TRUE(text.loaded) << "the data set's fonts or the strings file are missing";
        ASSERT_TRUE(menu_test::Load_Game_Layout(layout_page));
        const std::string config = Read_Text(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json");
        loader = Create_Game_Tweak_DB_Loader();
        database = loader->Load(config.data(), config.size(), "master.tweak.json");
        ASSERT_NE(database, nullptr);
        const Menu_General_Config* general = database->Get_Menu_General_Config(Menu_General_Config_Id(0));
        ASSERT_NE(general, nullptr);
        selector_stretch = general->selector_scale_range.y;

        layout_handle = menu_test::Handle_Of(&layout_page);
        services.fonts = text.fonts.get();
        services.layout = layout_handle;
        services.find_texture = [this](int32_t) { return text.texture; };
        services.screen_size = glm::vec2(SCREEN_WIDTH, SCREEN_HEIGHT);
        services.style = Menu_Style_From_Config(*general);
        services.keyboard = &keyboard;
        services.gamepads = &gamepads;
        services.save_data = &save;
        // A slot index outside 0 to SAVE_SLOT_COUNT - 1 gets scratch_slot instead of reaching past
        // the array.
        services.get_slot = [this](int32_t slot) -> Player_Save_Slot& {
            return slot >= 0 && slot < SAVE_SLOT_COUNT ? save.m_player_save_slot[slot] : scratch_slot;
        };
        services.tweak_db = [this]() -> const Tweak_DB* { return database.get(); };
        services.monitor_count = []() { return 2; };
        services.primary_monitor_index = []() { return 0; };
        // Pages read engine_settings through this callback. Changing it before building a page, as
        // the display walk does with windowed_mode, changes what that page shows.
        services.load_engine_settings = [this](Engine_Settings& settings) { settings = engine_settings; };
        // A preset the touch pages know, so they need not fall back (and log so).
        save.m_global_settings.m_control_settings.m_touch_control_preset_in_use =
            Touch_Control_Layout_Config_Id::preset_large_screen;
    }
    // The layout page dies with the fixture, so the handle's pointer to it is cleared first.
    void TearDown() override { layout_handle->data = nullptr; }

    void Frame(Menu_Page& page, float dt = 0.1f) {
        page.Update(dt);
        page.Animate(dt, false);
        menu_test::Release_Keys(keyboard);
    }
    // Long enough for every "in" animation to end.
    void Settle(Menu_Page& page) {
        // Five frames of 0.1 s give 0.5 s of animation.
        for (int i = 0; i < 5; ++i) Frame(page);
    }
    // A new press on the middle of the element.
    void Click(Menu_Page& page, const Menu_Element& element) {
        const Rect2D bounds = element.Get_Bounds();
        Tracked_Pointer pointer;
        pointer.state = POINTER_NEW;
        pointer.id = ++pointer_ids;
        pointer.position = pointer.previous = pointer.start = (bounds.min + bounds.max) * 0.5f;
        page.pointers = &pointer;
        page.pointer_count = 1;
        Frame(page);
        page.pointers = nullptr;
        page.pointer_count = 0;
    }

    // Looks over the page as it stands now and notes what is wrong with its texts.
    void Inspect(Menu_Page& page, const std::string& where) {
        const Page_Picture picture(page);
        const float aspect = SCREEN_WIDTH / SCREEN_HEIGHT;
        const Rect2D screen{glm::vec2(-aspect, -1.0f), glm::vec2(aspect, 1.0f)};
        for (const Drawn_Text& t : picture.texts) {
            const std::string name = where + " / " + t.item + " \"" + Excerpt(t.text) + "\"";
            // Only horizontal overshoot counts, and a negative value means the ink is inside. A
            // box spanning x -0.5..0.5 with ink spanning -0.52..0.48 gives 0.02 · 360 = 7.2
            // pixels.
            const float wider = std::max(t.box.min.x - t.ink.min.x, t.ink.max.x - t.box.max.x) * PIXELS_PER_UNIT;
            Note(name, "wider than its box", wider);
            if (t.placed_by_page) continue;
            // The screen spans x ±1280/720 ≈ ±1.778 and y ±1. Ink reaching x 1.79 is therefore
            // about (1.79 - 1.778) · 360 ≈ 4.4 pixels off.
            const float off = std::max({screen.min.x - t.ink.min.x, t.ink.max.x - screen.max.x,
                                        screen.min.y - t.ink.min.y, t.ink.max.y - screen.max.y}) *
                              PIXELS_PER_UNIT;
            Note(name, "off the screen", off);
            // A text placed on a panel stays on it.
            const glm::vec2 middle = (t.box.min + t.box.max) * 0.5f;
            // Only panels that contain the centre of the text's box are checked, so a text beside
            // a panel is not held to it.
            for (const Rect2D& panel : picture.panels) {
                if (middle.x < panel.min.x || middle.x > panel.max.x || middle.y < panel.min.y || middle.y > panel.max.y)
                    continue;
                Note(name, "off its panel",
                     std::max({panel.min.x - t.ink.min.x, t.ink.max.x - panel.max.x, panel.min.y - t.ink.min.y,
                               t.ink.max.y - panel.max.y}) *
                         PIXELS_PER_UNIT);
            }
            for (const Rect2D& arrow : picture.arrows)
                if (Crosses(t.ink, arrow, SLACK / PIXELS_PER_UNIT)) Note(name, "under an option arrow", 1.0f);
        }
        // Each pair is compared once, and texts placed by the page are left out.
        for (size_t i = 0; i < picture.texts.size(); ++i)
            for (size_t j = i + 1; j < picture.texts.size(); ++j)
                if (!picture.texts[i].placed_by_page && !picture.texts[j].placed_by_page &&
                    Crosses(picture.texts[i].ink, picture.texts[j].ink, SLACK / PIXELS_PER_UNIT))
                    Note(where + " / " + picture.texts[i].item + " and " + picture.texts[j].item,
                         "texts cross", 1.0f);
        Inspect_Highlight(page, picture, where);
    }
    // The band behind each selectable element, at its widest pulse: any text it
    // covers must lie within that element.
    void Inspect_Highlight(Menu_Page& page, const Page_Picture& picture, const std::string& where) {
        // The band item comes from the page's selection sprite id, or from menu_active_selection
        // when that is empty. Its idle animation is evaluated at time 100, without stretch, to get
        // its settled pose.
        const std::string id = page.selection_sprite_id.empty() ? "menu_active_selection" : page.selection_sprite_id;
        const Menu_Layout::Item* item = Find_Layout_Item(layout_page, Djb2_Hash(id.c_str()));
        if (!item) return;
        Item_Transform band;
        Evaluate_Item_Animation(100.0f, SCREEN_WIDTH, SCREEN_HEIGHT, layout_page,
                                Find_Item_Animation(*item, Menu_Animation_Idle()), 0.0f, 0.0f, band);
        // Each selectable root child gets a band at the layout's x and width. The band is moved to
        // the element's vertical centre, and its height is scaled by selector_stretch.
        for (int32_t i = 0; i < page.root.child_count; ++i) {
            const Menu_Element& element = *page.root.children[i];
            if (!element.Is_Selectable()) continue;
            const Rect2D bounds = element.Get_Bounds();
            const float y = band.y + (bounds.min.y + bounds.max.y) * 0.5f;
            const float half_height = band.h * 0.5f * selector_stretch;
            const Rect2D covered{glm::vec2(band.x - band.w * 0.5f, y - half_height),
                                 glm::vec2(band.x + band.w * 0.5f, y + half_height)};
            for (const Drawn_Text& t : picture.texts) {
                const float middle = (t.ink.min.y + t.ink.max.y) * 0.5f;
                // A text whose ink centre falls within the element's own vertical bounds belongs
                // to that element and may lie under its band.
                const bool own = middle >= bounds.min.y && middle <= bounds.max.y;
                if (!own && Crosses(t.ink, covered, SLACK / PIXELS_PER_UNIT))
                    Note(where + " / " + t.item + " \"" + Excerpt(t.text) + "\"", "under the highlight of another line",
                         1.0f);
            }
        }
    }
    // The same fault met again (another step of the same page) is noted once.
    void Note(const std::string& where, const std::string& what, float pixels) {
        // widest_overflow takes every "wider than its box" amount, even those within SLACK. A
        // fault needs more than SLACK pixels, and a where and what already noted keeps its first
        // amount.
        if (what == "wider than its box") widest_overflow = std::max(widest_overflow, pixels);
        if (pixels <= SLACK) return;
        for (const Text_Fault& fault : faults)
            if (fault.where == where && fault.what == what) return;
        faults.push_back(Text_Fault{where, what, pixels});
    }

    // Builds the page, shows it until it has settled, looks it over, then steps
    // every option line through all its values, looking after each step.
    void Walk(Menu_Page& page, const std::string& where, bool step_options = true) {
        page.Build();
        page.Activate();
        Settle(page);
        Inspect(page, where);
        // With step_options false, the walk ends after this first look.
        if (!step_options) return;
        for (int32_t i = 0; i < page.root.child_count; ++i) {
            auto* list = dynamic_cast<Menu_Option_List*>(page.root.children[i].get());
            // Only option lists with range, apply and value_text can be stepped.
            if (!list || !list->range || !list->apply || !list->value_text) continue;
            const Option_Range range = list->range();
            // Every index from range.first to range.last inclusive is applied straight to the
            // value text, then inspected after settling. The list is left on range.first
            // afterwards.
            for (int32_t index = range.first; index <= range.last; ++index) {
                list->apply(*list->value_text, index);
                Settle(page);
                Inspect(page, where);
            }
            list->apply(*list->value_text, range.first);
            Settle(page);
        }
    }

    // The extra arguments go first and the services last; the page lives only for this walk.
    template <typename Page, typename... Args>
    void Walk_New(const std::string& where, Args... args) {
        Page page(args..., &services);
        Walk(page, where);
    }

    void Walk_Every_Page(const std::string& language) {
        Walk_New<Main_Menu_Screen>(language + " main menu");
        // Save slot modes 0 and 1 are both walked, and the reset confirm is built with 2.
        for (int32_t mode = 0; mode < 2; ++mode) Walk_New<Save_Slot_Screen>(language + " save slots", mode);
        Walk_New<Slot_Reset_Confirm_Screen>(language + " reset confirm", 2);
        Walk_New<Save_Manage_Screen>(language + " save manage");
        {
            // The intro is not walked, because it needs 130 frames (13 s at 0.1 s) rather than
            // Settle's 0.5 s.
            Intro_Screen intro(0, &services);
            intro.Build();
            intro.Activate();
            for (int i = 0; i < 130; ++i) Frame(intro);  // every line faded in
            Inspect(intro, language + " intro");
        }
        Walk_New<Level_Start_Screen>(language + " level start", 0);
        for (int32_t in_game = 0; in_game < 2; ++in_game) Walk_New<Options_Screen>(language + " options", in_game);
        Walk_New<Language_Screen>(language + " language");
        Walk_New<Audio_Options_Screen>(language + " sound");
        Walk_New<Controls_Screen>(language + " controls");
        Walk_Bindings(language);
        // engine_settings is changed before each display page is built, and the page reads it
        // through load_engine_settings.
        for (bool windowed : {false, true}) {
            engine_settings.dp.windowed_mode = windowed;
            Walk_New<Display_Options_Screen>(language + (windowed ? " display windowed" : " display full screen"));
        }
        Walk_New<Touch_Controls_Screen>(language + " touch controls");
        Walk_New<Touch_Layout_Editor_Screen>(language + " touch layout editor");
        Walk_New<Accessibility_Screen>(language + " accessibility");
        for (int32_t kind = 0; kind < 3; ++kind)
            Walk_New<Accessibility_Sub_Screen>(language + " accessibility " + std::to_string(kind), kind);
        Walk_Tips(language);
        for (int32_t picture = 0; picture < 5; ++picture)
            Walk_New<Memory_Stone_Screen>(language + " memory " + std::to_string(picture), picture);
        for (int32_t mode = 0; mode < 3; ++mode) Walk_New<Ending_Screen>(language + " ending", mode);
        {
            // The licence page reads its text from the build directory.
            License_Screen licence(&services, std::string(HM_BUILD_DIR_PATH) + "/open_source_licenses.txt");
            Walk(licence, language + " licence");
        }
        Walk_New<Credits_Screen>(language + " credits");
        Walk_Pause(language);
    }
    void Walk_Bindings(const std::string& language) {
        Walk_New<Keyboard_Bindings_Screen>(language + " keyboard bindings");
        {
            Keyboard_Bindings_Screen page(&services);
            // The page is first walked without stepping options. Its remap button is then clicked,
            // and the page is settled and inspected again.
            Walk(page, language + " keyboard remap", false);
            ASSERT_TRUE(page.remap_button);
            Click(page, *page.remap_button);
            Settle(page);
            Inspect(page, language + " keyboard remap");
        }
        Walk_New<Controller_Bindings_Screen>(language + " controller bindings");
        // Both buffers of the first pad are marked connected, so the pad reads as connected
        // whichever buffer is current. Both are reset afterwards.
        gamepads.pads[0][0].connected = gamepads.pads[1][0].connected = true;
        Walk_New<Controller_Bindings_Screen>(language + " controller bindings, pad connected");
        gamepads.pads[0][0].connected = gamepads.pads[1][0].connected = false;
    }
    void Walk_Tips(const std::string& language) {
        // There are two idle-time sets: keyboard_last has its first time at 0 and pad_last its
        // third, with the others at 10. Every tip from 0 to 4 is walked under each set.
        const Menu_Input_Idle_Times keyboard_last{0.0f, 10.0f, 10.0f};
        const Menu_Input_Idle_Times pad_last{10.0f, 10.0f, 0.0f};
        for (const Menu_Input_Idle_Times& idle : {keyboard_last, pad_last}) {
            services.input_idle_times = [idle]() { return idle; };
            for (int32_t tip = 0; tip < 5; ++tip)
                Walk_New<Button_Tip_Screen>(language + " tip " + std::to_string(tip), tip);
        }
        // Cleared so that later pages build without an idle-time source.
        services.input_idle_times = nullptr;
    }
    // Every level sequence, by the name its first level shows.
    void Walk_Pause(const std::string& language) {
        // Sequences 0 through debug inclusive, each at level index 0.
        for (int32_t sequence = 0; sequence <= int32_t(Level_Sequence_Config_Id::debug); ++sequence) {
            Level_Start_Params start;
            start.level.m_sequence_id = Level_Sequence_Config_Id(sequence);
            start.level.m_level_idx = 0;
            // Sequence 0 uses variant 2, and the rest alternate by parity: 1 gives 1, 2 gives 0
            // and 3 gives 1.
            const int32_t variant = sequence == 0 ? 2 : sequence % 2;
            Walk_New<Pause_Screen>(language + " pause on sequence " + std::to_string(sequence), variant, start,
                                   start.game_status, std::weak_ptr<bool>());
        }
    }

    // Declared first, so it is built before and destroyed after the members that hold its fonts
    // and texture.
    Real_Text text;
    Menu_Layout::Page layout_page;
    Resource_Handle layout_handle;
    std::unique_ptr<Tweak_DB_Loader> loader;
    std::unique_ptr<Tweak_DB> database;
    Menu_Services services;
    Keyboard_State keyboard;
    Gamepad_State gamepads;
    Save_Data save;
    Player_Save_Slot scratch_slot;
    Engine_Settings engine_settings;
    int32_t pointer_ids = 0;
    // Stays 1.0 until SetUp reads the config.
    float selector_stretch = 1.0f;

    std::vector<Text_Fault> faults;
    float widest_overflow = 0.0f;
};

// 100·3600 + 59·60 + 59 = 363599 seconds, one second short of 101 hours.
TEST_F(Menu_Text_Fit, Every_Page_In_Every_Language_Keeps_Its_Texts_In_Their_Boxes) {
    // The slots at their longest: a hundred hours played.
    for (Player_Save_Slot& slot : save.m_player_save_slot)
        slot.m_game_status.game_statistics.stat_time_played_seconds = 100 * 3600 + 59 * 60 + 59;
    for (int32_t language = 0; language < LANGUAGE_COUNT; ++language) {
        // Each language sets both the L10n strings and the save's language setting before its
        // pages are built. Page names start with that language's own name.
        text.Use_Language(language);
        save.m_global_settings.m_language_setting = language;
        Walk_Every_Page(L10n_Get_String(L10n::id_language_name));
        // The title's line and every level name, where the title and the pause page show them.
        for (int32_t id : {int32_t(L10n::id_menu_title_press_button), int32_t(L10n::id_menu_title_tap_screen)}) {
            Menu_Page page(&services);
            page.Build();
            page.Add_Text_Element("menu_title_press_button", L10n_Get_String(id), 0);
            Settle(page);
            Inspect(page, std::string(L10n_Get_String(L10n::id_language_name)) + " title");
        }
        // Only string ids whose names start with name_ are tried. Each goes into the pause page's
        // current level item with style 2.
        for (int i = 0; i < L10N_NAME_COUNT; ++i) {
            if (std::string(text.string_names[i]).rfind("name_", 0) != 0) continue;
            Menu_Page page(&services);
            page.Build();
            page.Add_Text_Element("menu_pause_current_level_1", L10n_Get_String(i), 2);
            Settle(page);
            Inspect(page, std::string(L10n_Get_String(L10n::id_language_name)) + " level name");
        }
    }

    // Sorted largest first, and at most 200 are printed.
    std::sort(faults.begin(), faults.end(), [](const Text_Fault& a, const Text_Fault& b) { return a.pixels > b.pixels; });
    std::printf("Widest text overflow at 1280 x 720: %.1f pixels; %d faults.\n", widest_overflow, int(faults.size()));
    for (size_t i = 0; i < faults.size() && i < 200; ++i)
        std::printf("  %6.1f px  %s: %s\n", faults[i].pixels, faults[i].what.c_str(), faults[i].where.c_str());
    EXPECT_LE(widest_overflow, SLACK);
    // The streamed message, including faults[0], is built only when the expectation fails, that
    // is, when faults is not empty.
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults; the first: " << faults[0].what << ": " << faults[0].where;
}

}  // namespace
