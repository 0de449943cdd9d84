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

}  // namespace menu_test
