/*
 * Defines the resource type id accessors and the two buffer policies that handlers allocate
 * through; Free_Resource_Buffer releases memory from either policy and resets the buffer, so
 * freeing it again deletes null, which does nothing.
 */
#include "engine/resources/resource_types.h"

#include "engine/core/hash.h"

Resource_Type_Id Type_Id_Audio_Config() { return HM_LAZY_HASH("Audio_Config"); }
Resource_Type_Id Type_Id_BMFont_Font() { return HM_LAZY_HASH("BMFont::Font"); }
Resource_Type_Id Type_Id_Image() { return HM_LAZY_HASH("Image"); }
Resource_Type_Id Type_Id_Localization_Data() { return HM_LAZY_HASH("Localization_Data"); }
Resource_Type_Id Type_Id_Menu_Layout_Page() { return HM_LAZY_HASH("Menu_Layout::Page"); }
Resource_Type_Id Type_Id_Particle_Emitter_Def() { return HM_LAZY_HASH("Particle_Emitter_Def"); }
Resource_Type_Id Type_Id_Raw_Data() { return HM_LAZY_HASH("Raw_Data"); }
Resource_Type_Id Type_Id_Shader_Program() { return HM_LAZY_HASH("Shader_Program"); }
Resource_Type_Id Type_Id_Terrain_Tile_Set() { return HM_LAZY_HASH("Terrain_Tile_Set"); }
Resource_Type_Id Type_Id_Text_Data() { return HM_LAZY_HASH("Text_Data"); }
Resource_Type_Id Type_Id_Texture_Data() { return HM_LAZY_HASH("Texture_Data"); }
Resource_Type_Id Type_Id_Sprite_Layout() { return HM_LAZY_HASH("TexturePacker::Sprite_Layout"); }
Resource_Type_Id Type_Id_Tweak_DB() { return HM_LAZY_HASH("Tweak_DB"); }

Resource_Buffer Allocate_Text_Buffer(int32_t size) {
    if (size < 0) size = 0;
    Resource_Buffer buffer;
    // Negative sizes are clamped to zero, so even an empty text still gets one byte for its
    // terminator. For example, size 5 allocates 6 bytes, sets data[5] to 0 and reports 5.
    buffer.data = new uint8_t[size_t(size) + 1];
    buffer.data[size] = 0;
    buffer.size = size;
    return buffer;
}

Resource_Buffer Allocate_Exact_Buffer(int32_t size) {
    if (size < 0) size = 0;
    Resource_Buffer buffer;
    // Size 0 gives a zero-length array: a pointer that must not be read but still has to go
    // through Free_Resource_Buffer.
    buffer.data = new uint8_t[size_t(size)];
    buffer.size = size;
    return buffer;
}

void Free_Resource_Buffer(Resource_Buffer& buffer) {
    delete[] buffer.data;
    buffer.data = nullptr;
    buffer.size = 0;
}
