/*
 * Turns the bytes the resource manager reads into the engine's asset objects, one handler per
 * format, and registers all eight with the manager. Each handler's Allocate_Buffer picks a text
 * buffer for formats parsed as text or an exact one otherwise, and Load turns that buffer into a
 * heap object. Prepare passes the object on unchanged, except for textures, whose Prepare makes a
 * Texture_Data from the decoded image and deletes the image. Free deletes whatever Prepare
 * returned, using the type the handler made. Text and raw data keep the read buffer itself, so
 * their Free, not their Load, gives it back.
 */
#include "engine/graphics/format_handlers.h"

#include <cstdlib>
#include <cstring>

#include <tinyxml2.h>

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/graphics/asset_data.h"
#include "engine/graphics/image.h"
#include "engine/graphics/texture.h"
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/reflected_json.h"
#include "engine/reflection/type_registry.h"
#include "engine/resources/resource_manager.h"

namespace {

// Only labels log lines; a description without a path still prints something readable.
const char* Name_Of(const Resource_Description& description) {
    return description.path ? description.path : "(no path)";
}

// --- Bitmap font XML -------------------------------------------------------

int Int_Attribute(const tinyxml2::XMLElement* element, const char* name) {
    // Stays 0 when the attribute is missing or is not an integer, because tinyxml2 leaves the
    // output untouched on failure.
    int value = 0;
    element->QueryIntAttribute(name, &value);
    return value;
}

// "1,2,3,4" into at most `count` slots; slots without an item keep their value.
void Int_List_Attribute(const tinyxml2::XMLElement* element, const char* name, int32_t* slots, int count) {
    const char* text = element->Attribute(name);
    if (!text) return;
    // Worked: "1,2,3,4" with count 2 fills slots[0] = 1 and slots[1] = 2 and stops, leaving the
    // rest of the text unread; "7" with count 4 fills only slots[0].
    int slot = 0;
    while (slot < count) {
        // Without a comma the item runs to the end of the text, and the loop stops after it.
        const char* end = strchr(text, ',');
        const size_t length = end ? size_t(end - text) : strlen(text);
        // The buffer is zeroed and takes at most 31 characters, so strtol always sees a
        // terminator. A longer item is cut short, and an item that is not a number reads as 0.
        char item[32] = {};
        memcpy(item, text, length < 31 ? length : 31);
        slots[slot++] = int32_t(strtol(item, nullptr, 10));
        if (!end) break;
        text = end + 1;
    }
}

int Count_Children(const tinyxml2::XMLElement* element) {
    int children = 0;
    for (const tinyxml2::XMLElement* c = element->FirstChildElement(); c; c = c->NextSiblingElement()) ++children;
    return children;
}

// The "count" attribute only sizes the reservation: held to the children that
// are really there, so a damaged count cannot ask for gigabytes.
size_t Reservation(const tinyxml2::XMLElement* element) {
    // Worked: count 5000 with 3 children reserves 3, and count -1 reserves 0. Count 2 with 10
    // children reserves 2, and push_back grows the vector for the rest.
    const int count = Int_Attribute(element, "count");
    const int children = Count_Children(element);
    return size_t(count < 0 ? 0 : (count < children ? count : children));
}

// Every format except textures keeps what Load made as the resource's data.
class Pass_Through_Handler : public Resource_Handler {
public:
    // Hands Load's object on as the resource's data, so Free receives exactly what Load made.
    void* Prepare(void* loaded, const Resource_Handle*, int32_t) override { return loaded; }
};

// --- Reflected JSON handlers -----------------------------------------------

const char* const FAILURE_BANNER = "!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!!";

template <typename T>
class Reflected_Json_Handler final : public Pass_Through_Handler {
public:
    // Each handler fills its own registry at construction. If the registry does not know the name,
    // type stays null and Load returns the default-constructed T without reading the bytes.
    explicit Reflected_Json_Handler(const char* type_name) {
        Register_Engine_Data_Types(registry);
        type = registry.Find_Type(Djb2_Hash(type_name));
    }

    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Text_Buffer(size); }

    void* Load(const Resource_Description&, Resource_Buffer buffer) override {
        T* instance = new T();
        if (type) {
            bool parse_failed = false;
            Deserialize_Instance_Json(reinterpret_cast<const char*>(buffer.data), size_t(buffer.size), type, instance,
                                      true, &parse_failed);
            if (parse_failed) {
                Log_Message("%s", FAILURE_BANNER);
                Log_Message("Failed to parse JSON data (type: %s), failing. Default used.", "(?\?\?)");
                Log_Message("%s", FAILURE_BANNER);
                // A failed parse may already have filled some fields; resetting gives the whole
                // default instance instead of a mix.
                Reset_Instance_To_Defaults(type, instance);
            }
        }
        // The buffer is released on every path, parsed or not, and the instance is always
        // returned.
        Free_Resource_Buffer(buffer);
        return instance;
    }
    void Free(void* data) override { delete static_cast<T*>(data); }

private:
    Type_Registry registry;
    const Type_Descriptor* type = nullptr;
};

class Text_Data_Handler final : public Pass_Through_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Text_Buffer(size); }

    void* Load(const Resource_Description&, Resource_Buffer buffer) override {
        // Users read the text as a C string, so an empty read still gets its terminator.
        if (!buffer.data) buffer = Allocate_Text_Buffer(0);
        // The buffer itself becomes the text, without a copy; Free below rebuilds the
        // Resource_Buffer from its pointer and size to release it.
        return new Text_Data{reinterpret_cast<char*>(buffer.data), buffer.size};
    }

    void Free(void* data) override {
        Text_Data* text = static_cast<Text_Data*>(data);
        Resource_Buffer buffer{reinterpret_cast<uint8_t*>(text->text), text->size};
        Free_Resource_Buffer(buffer);
        delete text;
    }
};

class Raw_Data_Handler final : public Pass_Through_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Exact_Buffer(size); }

    void* Load(const Resource_Description&, Resource_Buffer buffer) override {
        // Buffers come from new[]; the shared owner frees them the same way.
        return new Raw_Data{buffer.data, buffer.size, std::shared_ptr<const uint8_t[]>(buffer.data)};
    }

    // The bytes go with the last owner: a sound still playing them keeps them.
    void Free(void* data) override { delete static_cast<Raw_Data*>(data); }
};

class Image_Handler final : public Pass_Through_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Exact_Buffer(size); }

    void* Load(const Resource_Description& description, Resource_Buffer buffer) override {
        const int channels = description.options && description.options[0] >= 1 ? 1 : 4;
        std::unique_ptr<Image> image = Image::From_Memory(buffer.data, buffer.size, channels);
        Free_Resource_Buffer(buffer);
        // An image that fails to decode is still returned, empty, so the resource exists and users
        // must check its data.
        if (!image->Get_Data()) Log_Message("Image_Handler: Could not decode '%s', image left empty", Name_Of(description));
        return image.release();
    }

    void Free(void* data) override { delete static_cast<Image*>(data); }
};

class BMFont_Font_Handler final : public Pass_Through_Handler {
public:
    Resource_Buffer Allocate_Buffer(int32_t size) override { return Allocate_Text_Buffer(size); }

    void* Load(const Resource_Description& description, Resource_Buffer buffer) override {
        BMFont::Font* font = new BMFont::Font();
        // Read_BMFont_Xml resets the font first, so a description that does not parse yields the
        // default font, which is still returned.
        Read_BMFont_Xml(reinterpret_cast<const char*>(buffer.data), buffer.size, Name_Of(description), *font);
        Free_Resource_Buffer(buffer);
        return font;
    }

    void Free(void* data) override { delete static_cast<BMFont::Font*>(data); }
};

}  // namespace

// --- Texture_Data ----------------------------------------------------------

Resource_Buffer Texture_Data_Handler::Allocate_Buffer(int32_t size) { return Allocate_Exact_Buffer(size); }

void* Texture_Data_Handler::Load(const Resource_Description& description, Resource_Buffer buffer) {
    std::unique_ptr<Image> image = Image::From_Memory(buffer.data, buffer.size, -1);
    Free_Resource_Buffer(buffer);
    // As with images, a texture that fails to decode is returned empty and only logged.
    if (!image->Get_Data()) Log_Message("Texture_Data_Handler: Could not decode '%s', texture left empty", Name_Of(description));
    return image.release();
}

void* Texture_Data_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) {
    // A null loaded object gives a null texture and leaves both counters unchanged.
    if (!loaded) return nullptr;
    // Owning the image here frees the decoded pixels when Prepare returns, after Create has made
    // the texture from them.
    const std::unique_ptr<Image> image(static_cast<Image*>(loaded));
    Texture_Data* texture = new Texture_Data(Texture_Data::Create(*image, false));
    ++texture_count;
    // Worked: a 256 x 128 texture with 4 channels adds 131072. Free subtracts the same product, so
    // both counters return to 0 once every texture is freed.
    texture_bytes += int32_t(texture->width) * int32_t(texture->height) * texture->channels;
    return texture;
}

// Receives a loaded object that never went through Prepare, so it is still an Image, not a
// Texture_Data.
void Texture_Data_Handler::Discard(void* loaded) { delete static_cast<Image*>(loaded); }

void Texture_Data_Handler::Free(void* data) {
    Texture_Data* texture = static_cast<Texture_Data*>(data);
    texture_bytes -= int32_t(texture->width) * int32_t(texture->height) * texture->channels;
    Texture_Data::Destroy(*texture);
    --texture_count;
    delete texture;
}

// --- BMFont::Font ----------------------------------------------------------

void Read_BMFont_Xml(const char* text, int32_t size, const char* name, BMFont::Font& font) {
    // The reset comes first, so neither a failed parse nor a partial one keeps values from the
    // font passed in.
    font = BMFont::Font{};
    // Entities are processed and whitespace is kept. Parse is given the length, so the text need
    // not end in a terminator.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    const tinyxml2::XMLElement* root = nullptr;
    if (text && size > 0 && document.Parse(text, size_t(size)) == tinyxml2::XML_SUCCESS)
        root = document.FirstChildElement();
    if (!root) {
        Log_Message("BMFont_Font_Handler: Could not read font description '%s', font left empty", name);
        return;
    }
    // Elements are matched by name, and any other element is ignored. A repeated info or common
    // overwrites the earlier one, while a repeated chars or kernings appends to it.
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const char* element = e->Name();
        if (strcmp(element, "info") == 0) {
            font.info.size = Int_Attribute(e, "size");
            Int_List_Attribute(e, "spacing", font.info.spacing, 2);
            Int_List_Attribute(e, "padding", font.info.padding, 4);
        } else if (strcmp(element, "common") == 0) {
            font.common.lineHeight = Int_Attribute(e, "lineHeight");
        } else if (strcmp(element, "chars") == 0) {
            // Reserving on top of the current size keeps the entries of an earlier chars element.
            font.chars.reserve(font.chars.size() + Reservation(e));
            // Every child element of chars becomes a character, whatever its name; any attribute
            // it lacks reads as 0.
            for (const tinyxml2::XMLElement* c = e->FirstChildElement(); c; c = c->NextSiblingElement()) {
                BMFont::Character ch;
                ch.id = Int_Attribute(c, "id");
                ch.x = Int_Attribute(c, "x");
                ch.y = Int_Attribute(c, "y");
                ch.width = Int_Attribute(c, "width");
                ch.height = Int_Attribute(c, "height");
                ch.xoffset = Int_Attribute(c, "xoffset");
                ch.yoffset = Int_Attribute(c, "yoffset");
                ch.xadvance = Int_Attribute(c, "xadvance");
                font.chars.push_back(ch);
            }
        } else if (strcmp(element, "kernings") == 0) {
            font.kernings.reserve(font.kernings.size() + Reservation(e));
            for (const tinyxml2::XMLElement* k = e->FirstChildElement(); k; k = k->NextSiblingElement())
                font.kernings.push_back({Int_Attribute(k, "first"), Int_Attribute(k, "second"), Int_Attribute(k, "amount")});
        }
    }
}

// --- Factories and registration ---------------------------------------------

std::unique_ptr<Resource_Handler> Create_Text_Data_Handler() { return std::make_unique<Text_Data_Handler>(); }
std::unique_ptr<Resource_Handler> Create_Raw_Data_Handler() { return std::make_unique<Raw_Data_Handler>(); }
std::unique_ptr<Resource_Handler> Create_Image_Handler() { return std::make_unique<Image_Handler>(); }
std::unique_ptr<Resource_Handler> Create_BMFont_Font_Handler() { return std::make_unique<BMFont_Font_Handler>(); }

std::unique_ptr<Resource_Handler> Create_Menu_Layout_Page_Handler() {
    return std::make_unique<Reflected_Json_Handler<Menu_Layout::Page>>("Menu_Layout::Page");
}

std::unique_ptr<Resource_Handler> Create_Sprite_Layout_Handler() {
    return std::make_unique<Reflected_Json_Handler<TexturePacker::Sprite_Layout>>("TexturePacker::Sprite_Layout");
}

std::unique_ptr<Resource_Handler> Create_Particle_Emitter_Def_Handler() {
    return std::make_unique<Reflected_Json_Handler<Particle_Emitter_Def>>("Particle_Emitter_Def");
}

void Register_Format_Handlers(Resource_Manager& manager) {
    // Registered in this order; the texture handler is constructed directly, since it has no
    // factory function.
    manager.Register_Handler(Type_Id_Texture_Data(), std::make_unique<Texture_Data_Handler>());
    manager.Register_Handler(Type_Id_Text_Data(), Create_Text_Data_Handler());
    manager.Register_Handler(Type_Id_Image(), Create_Image_Handler());
    manager.Register_Handler(Type_Id_Particle_Emitter_Def(), Create_Particle_Emitter_Def_Handler());
    manager.Register_Handler(Type_Id_Menu_Layout_Page(), Create_Menu_Layout_Page_Handler());
    manager.Register_Handler(Type_Id_BMFont_Font(), Create_BMFont_Font_Handler());
    manager.Register_Handler(Type_Id_Sprite_Layout(), Create_Sprite_Layout_Handler());
    manager.Register_Handler(Type_Id_Raw_Data(), Create_Raw_Data_Handler());
}
