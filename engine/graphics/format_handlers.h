#pragma once
// Resource handlers of the plain asset formats: textures, texts, images,
// particle emitters, menu layouts, bitmap fonts, sprite layouts and raw bytes.
// Load runs on the loader thread; Prepare and Free on the main thread (GL).
// Bytes a handler cannot read give an empty resource and a log line.
#include <cstdint>
#include <memory>

#include "engine/resources/resource_types.h"

class Resource_Manager;
struct Type_Registry;
namespace BMFont {
struct Font;
}

// Prepare uploads the decoded image; the counters follow live textures.
class Texture_Data_Handler : public Resource_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override;
    void* Load(const Resource_Description& description, Resource_Buffer buffer) override;
    void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) override;
    void Free(void* data) override;
    void Discard(void* loaded) override;  // the decoded image Prepare never uploaded

    int32_t Get_Texture_Count() const { return texture_count; }
    int32_t Get_Texture_Bytes() const { return texture_bytes; }  // width x height x channels, summed

private:
    int32_t texture_count = 0;
    int32_t texture_bytes = 0;
};

// The file's text with a terminator (Text_Data) or its bytes (Raw_Data), kept
// without a copy.
std::unique_ptr<Resource_Handler> Create_Text_Data_Handler();
std::unique_ptr<Resource_Handler> Create_Raw_Data_Handler();
// Keeps an image on the CPU side: one channel per pixel when the asset's first
// option asks for it (any value of at least 1), else four.
std::unique_ptr<Resource_Handler> Create_Image_Handler();
// The text (XML) form of a bitmap font description.
std::unique_ptr<Resource_Handler> Create_BMFont_Font_Handler();

// Reads a bitmap font description; text that does not parse gives the all-zero
// font. `name` only labels the log line.
void Read_BMFont_Xml(const char* text, int32_t size, const char* name, BMFont::Font& font);

// Handlers of the formats read through the reflected JSON reader; each keeps a
// private registry of the engine data types. A file that does not parse gives
// the type's default instance (and logs).
std::unique_ptr<Resource_Handler> Create_Menu_Layout_Page_Handler();
std::unique_ptr<Resource_Handler> Create_Sprite_Layout_Handler();
std::unique_ptr<Resource_Handler> Create_Particle_Emitter_Def_Handler();

// Registers the eight handlers above, in the manager's set-up order.
void Register_Format_Handlers(Resource_Manager& manager);
