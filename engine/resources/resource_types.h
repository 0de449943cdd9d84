#pragma once
// The vocabulary every asset is seen through: resource type ids, the description
// of one asset, the handler that turns its bytes into data, the provider that
// knows its description, and the shared entry handed out as a Resource_Handle.
#include <cstdint>
#include <memory>
#include <vector>

// djb2 hash of the type name; compared for equality only.
using Resource_Type_Id = uint32_t;

// Each accessor hashes its name once (thread-safe) and returns the kept value.
Resource_Type_Id Type_Id_Audio_Config();
Resource_Type_Id Type_Id_BMFont_Font();                   // "BMFont::Font"
Resource_Type_Id Type_Id_Image();
Resource_Type_Id Type_Id_Localization_Data();
Resource_Type_Id Type_Id_Menu_Layout_Page();              // "Menu_Layout::Page"
Resource_Type_Id Type_Id_Particle_Emitter_Def();
Resource_Type_Id Type_Id_Raw_Data();
Resource_Type_Id Type_Id_Shader_Program();
Resource_Type_Id Type_Id_Terrain_Tile_Set();
Resource_Type_Id Type_Id_Text_Data();
Resource_Type_Id Type_Id_Texture_Data();
Resource_Type_Id Type_Id_Sprite_Layout();                 // "TexturePacker::Sprite_Layout"
Resource_Type_Id Type_Id_Tweak_DB();

// Registering a handler under this id makes it the one for types without their own.
constexpr Resource_Type_Id DEFAULT_RESOURCE_TYPE_ID = 0xFFFFFFFFu;

// One asset as the manager, the archive reader and the handlers see it.
struct Resource_Description {
    const char* path = nullptr;             // relative, '\' between directories; null when built from dependencies only
    Resource_Type_Id type_id = 0;
    const int32_t* dependencies = nullptr;  // asset ids in the order the handler takes them
    int32_t dependency_count = 0;
    const int32_t* options = nullptr;       // handler options, null when none
};

// Memory a handler gives the loader thread to read an asset's bytes into.
struct Resource_Buffer {
    uint8_t* data = nullptr;
    int32_t size = 0;
};

// The two buffer policies. Every handler allocates through one of these (memory
// from new[]), so the manager can free a buffer whose read failed.
// Text: size + 1 bytes, a zero byte after the content, reports size.
Resource_Buffer Allocate_Text_Buffer(int32_t size);
// Exact: size bytes.
Resource_Buffer Allocate_Exact_Buffer(int32_t size);
void Free_Resource_Buffer(Resource_Buffer& buffer);

struct Resource_Entry;
using Resource_Handle = std::shared_ptr<Resource_Entry>;

// The shared state of one asset. Holders read `data` through their handle each
// time they use it: a reload swaps the pointer between two frames.
struct Resource_Entry {
    void* data = nullptr;                      // what the handler's Prepare returned; null until then
    bool failed = false;                       // its load or preparation failed: no data until a reload mends it
    int32_t id = -1;                           // asset id; -1 for an entry made outside a manager
    std::vector<Resource_Handle> dependencies; // one per dependency id, in order
};

// One per resource type; owned by the manager once registered.
// Allocate_Buffer and Load run on the loader thread, Prepare and Free on the main
// thread, possibly at the same time: Load must not touch state Prepare changes.
class Resource_Handler {
public:
    virtual ~Resource_Handler() = default;
    virtual Resource_Buffer Allocate_Buffer(int32_t size) = 0;
    // Takes the buffer over (frees it or keeps it in the result). No GL work here.
    virtual void* Load(const Resource_Description& description, Resource_Buffer buffer) = 0;
    // Called once every dependency has data; consumes `loaded`. Null means failure.
    virtual void* Prepare(void* loaded, const Resource_Handle* dependencies, int32_t dependency_count) = 0;
    // Destroys what Prepare returned; never called with null.
    virtual void Free(void* data) = 0;
    // Destroys what Load returned when Prepare will never take it (a dependency
    // failed, or the manager went first); never called with null. Load's result
    // is what Prepare returns for most handlers; the others override this.
    virtual void Discard(void* loaded) { Free(loaded); }
};

// Knows the descriptions of some assets (a bundle's load group).
class Resource_Provider {
public:
    virtual ~Resource_Provider() = default;
    // Null when the id is unknown; the description lives as long as the provider.
    virtual const Resource_Description* Find(int32_t asset_id) const = 0;
};
