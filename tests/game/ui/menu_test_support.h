#pragma once
// Layouts and input for the menu tests: small layouts built in code, the
// game's own layout file read with the reflected reader, and key presses.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/hash.h"
#include "engine/core/input.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "engine/resources/resource_types.h"
#include "engine/text/font_fixture.h"
#include "engine/text/text_font.h"
#include "game/ui/menu_services.h"

namespace menu_test {

// An animation with one key per property at time 0 unless given otherwise.
inline Menu_Layout::Item_Animation Animation(const char* id, float length, glm::vec2 pos = glm::vec2(0.0f),
                                             glm::vec2 size = glm::vec2(100.0f)) {
    Menu_Layout::Item_Animation a;
    a.id = id;
    a.hashed_id = Djb2_Hash(id);
    a.length = length;
    a.properties.pos.push_back({0.0f, pos});
    a.properties.rot.push_back({0.0f, 0.0f});
    a.properties.scale.push_back({0.0f, glm::vec2(100.0f)});
    a.properties.size.push_back({0.0f, size});
    a.properties.opacity.push_back({0.0f, 100.0f});
    a.properties.color.push_back({0.0f, glm::vec4(1.0f)});
    return a;
}

inline Menu_Layout::Item Item(const char* id, int32_t layer, std::vector<Menu_Layout::Item_Animation> animations) {
    Menu_Layout::Item item;
    item.id = id;
    item.hashed_id = Djb2_Hash(id);
    item.layer = layer;
    item.animations = std::move(animations);
    return item;
}

// The generated layout file, read as the game reads it.
inline bool Load_Game_Layout(Menu_Layout::Page& page) {
    const std::string path = std::string(HM_BUILD_DIR_PATH) + "/menu/main_menu.layout.json";
    File_Buffer buffer = Read_Whole_File(path.c_str(), false);
    if (!buffer.begin) return false;
    Type_Registry registry;
    Register_Engine_Data_Types(registry);
    const Type_Descriptor* type = registry.Find_Type(Djb2_Hash("Menu_Layout::Page"));
    const bool ok = type && Deserialize_Instance_Json(reinterpret_cast<const char*>(buffer.begin), buffer.Size(),
                                                      type, &page, true);
    Free_File_Buffer(buffer);
    return ok;
}

inline Resource_Handle Handle_Of(void* data) {
    Resource_Handle handle = std::make_shared<Resource_Entry>();
    handle->data = data;
    return handle;
}

inline void Press(Keyboard_State& keyboard, int32_t code) { keyboard.pressed[code / 32] |= 1u << (code % 32); }
inline void Release_Keys(Keyboard_State& keyboard) {
    for (uint32_t& word : keyboard.pressed) word = 0;
}

// What a page draws with, made in code: the game's layout, a font of the font
// fixture in both menu slots and one texture for every asset. `Fill` hands
// them to the services; the handles let go of the records when this goes.
struct Menu_Test_Assets {
    Menu_Layout::Page layout_page;
    Font_Fixture font_fixture;
    std::unique_ptr<Font_Set> font_set;
    Texture_Data texture_record;
    Resource_Handle texture;
    Resource_Handle layout;
    bool layout_loaded = false;

    explicit Menu_Test_Assets(float texture_width = 64.0f, float texture_height = 32.0f) {
        layout_loaded = Load_Game_Layout(layout_page);
        std::shared_ptr<Text_Font> fonts[FONT_COUNT];
        fonts[0] = std::make_shared<Text_Font>(font_fixture.texture, font_fixture.font);
        fonts[1] = fonts[0];
        font_set = std::make_unique<Font_Set>(fonts);
        font_set->active[0] = fonts[0].get();
        font_set->active[1] = fonts[0].get();
        texture_record.name = 9;
        texture_record.width = texture_width;
        texture_record.height = texture_height;
        texture_record.channels = 4;
        texture = Handle_Of(&texture_record);
        layout = Handle_Of(&layout_page);
    }
    ~Menu_Test_Assets() {
        texture->data = nullptr;
        layout->data = nullptr;
    }
    Menu_Test_Assets(const Menu_Test_Assets&) = delete;
    Menu_Test_Assets& operator=(const Menu_Test_Assets&) = delete;

    void Fill(Menu_Services& services) const {
        services.fonts = font_set.get();
        services.layout = layout;
        const Resource_Handle shared = texture;
        services.find_texture = [shared](int32_t) { return shared; };
        services.screen_size = glm::vec2(1920.0f, 1080.0f);
    }
};

}  // namespace menu_test
