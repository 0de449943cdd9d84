#pragma once
// The screen every menu page derives from: its 2D drawing, its layout-driven
// draw list, its element tree and navigation, and the pulsing highlight behind
// the selected element. A concrete page calls the base Build first and then
// adds its elements; its Update calls the base Update first and then reads its
// buttons' activated flags. Everything is made in Build and dropped in Release,
// so a page pushed again starts from scratch. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "game/ui/menu_element.h"
#include "game/ui/screen.h"

class Menu_Drawable;
class Menu_Text;
class Menu_Sprite;
class Menu_Layout_Instance;
class Menu_Draw_Context;
class Sprite_Batch_2D;
class Vector_Renderer;
struct Vector_List;
struct Menu_Services;
struct Sprite_Frame;
struct Tweak_DB;

enum { MENU_TEXT_STYLE_COUNT = 13, MENU_DEBUG_OUTLINES = 512 };

// How a text style looks: colour, font slot, alignments, wrapping, appear effect.
struct Menu_Text_Style_Row {
    int32_t colour;  // Menu_Text_Colour
    int32_t font;    // 0 the menu font, 1 the small one
    int32_t horizontal;
    int32_t vertical;
    uint8_t wrap;
    int32_t effect_kind;
};
enum Menu_Text_Colour : int32_t { MENU_COLOUR_DEFAULT, MENU_COLOUR_SECONDARY, MENU_COLOUR_TERTIARY, MENU_COLOUR_WHITE };
// Styles above the table give white text in the menu font.
Menu_Text_Style_Row Get_Menu_Text_Style(int32_t style);

class Menu_Page : public Screen {
public:
    // Without services here, Build finds them from the context.
    explicit Menu_Page(const Menu_Services* services = nullptr);
    ~Menu_Page() override;

    void Build() override;
    void Release() override;
    void Update(float dt) override;
    void Animate(float dt, bool frozen) override;
    void Render(Screen_Compositor* compositor) override;

    // Shown but not selectable: the drawable joins the layout, bound to a group.
    std::shared_ptr<Menu_Element_Group> Add_Group(std::shared_ptr<Menu_Drawable> drawable);
    // A text of the style, not yet placed anywhere.
    std::shared_ptr<Menu_Text> Add_Text(int32_t style);
    std::shared_ptr<Menu_Text> Add_Text_Item(const char* id, const char* text, int32_t style);
    std::shared_ptr<Menu_Text> Add_Text_Element(const char* id, const char* text, int32_t style);
    std::shared_ptr<Menu_Sprite> Add_Asset_Sprite(const char* id, int32_t asset_id, int32_t fit_mode);
    // Null `id`: "menu_background".
    void Add_Background(const char* id);
    std::shared_ptr<Menu_Button> Add_Button(const char* id, const char* text, int32_t style);

    // A whole-texture sprite of an asset (pivot at the top-left corner); not placed.
    std::shared_ptr<Menu_Sprite> Make_Asset_Sprite(int32_t asset_id, int32_t fit_mode) const;
    void Play_Sound(int32_t asset_id) const;
    // The callback every button starts with: the select sound.
    std::function<void()> Make_Select_Sound() const;

    // The configuration database, or null while it is not loaded.
    const Tweak_DB* Get_Tweak_DB() const;
    // The page's request, with a transition and a visual (Screen_Visual).
    void Request_Push(std::shared_ptr<Screen> screen, int32_t transition, int32_t visual);
    void Request_Replace(std::shared_ptr<Screen> screen, int32_t transition, int32_t visual);
    void Request_Pop(int32_t count, int32_t transition, int32_t visual);
    void Play_Music(int32_t track) const;
    // Takes the element out of the root group, if it is there.
    void Remove_Element(const Menu_Element* element);
    // Takes out the group bound to the drawable; the drawable then plays "out" and goes.
    void Remove_Drawable(const Menu_Drawable* drawable);

    const Menu_Services* Get_Services() const { return services; }
    Menu_Layout_Instance* Get_Layout_Instance() { return layout.get(); }
    const Menu_Navigation* Get_Navigation() const { return navigation.get(); }
    Sprite_Batch_2D* Get_Sprite_Batch() { return sprite_batch.get(); }
    const std::shared_ptr<Menu_Sprite>& Get_Selection_Sprite() const { return selection_sprite; }

    Menu_Root_Group root;
    std::shared_ptr<Menu_Button> back_button;
    std::string selection_sprite_id;  // empty: "menu_active_selection"

private:
    void Update_Highlight(float dt);
    // The bounds of the tree's elements while their debug tweaks are set.
    void Add_Debug_Outlines();
    void Drop_Everything();

    const Menu_Services* services = nullptr;
    std::unique_ptr<Menu_Layout_Instance> layout;
    std::unique_ptr<Menu_Draw_Context> draw_context;
    std::unique_ptr<Sprite_Batch_2D> sprite_batch;
    std::unique_ptr<Vector_Renderer> debug_renderer;
    std::unique_ptr<Vector_List> debug_list;
    std::unique_ptr<Menu_Navigation> navigation;
    std::shared_ptr<Menu_Sprite> selection_sprite;
    float highlight_phase = 0.0f;  // radians
};
