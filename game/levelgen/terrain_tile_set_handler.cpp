/*
 * Turns the JSON text of a tile set into a Terrain_Tile_Set. Load parses the buffer and frees it.
 * Build reads the sheet sizes, lays out the tile UVs, maps the file's terrain list onto game
 * terrain types by name and files each tile id under its terrain and corner mask. A failure on the
 * way leaves either an empty set or a skipped tile, with a log line, so Load hands back a set in
 * every case, which Free later deletes.
 */
#include "game/levelgen/terrain_tile_set_handler.h"

#include "engine/core/log.h"

#include <json/json.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

const char* const TERRAIN_NAMES[TERRAIN_TILE_TYPE_COUNT] = {
    "Grass 1", "Grass 2", "Grass 3",  "Grass 4",     "Grass Cosmos", "Grass Weaponsmith", "Grass Meta",
    "Grass Tech", "Sand", "Dirt",     "Lake",        "Wall Dirt",    "Road",              "Paving 1",
    "Paving 2", "Paving Wood", "Marble", "Corrupt", "Damaged Overlay", "Tech"};

namespace {

// A whole sheet is at most this many pixels a side; larger sizes are a broken file.
constexpr int32_t MAX_SHEET_PIXELS = 1 << 16;

// `object[key]` as an int when it is an integral number within int32; false otherwise.
bool Read_Int(const Json::Value& object, const char* key, int32_t& out) {
    const Json::Value& value = object[key];
    if (!value.isInt()) return false;
    out = value.asInt();
    return true;
}

// Returns TERRAIN_TILE_TYPE_COUNT for a missing, non-string or unknown name, which Build and
// Add_Tile treat as a terrain to skip.
int32_t Terrain_Type_Of_Name(const Json::Value& terrain) {
    const Json::Value& name = terrain.isObject() ? terrain["name"] : Json::Value::nullSingleton();
    if (name.isString())
        for (int32_t t = 0; t < TERRAIN_TILE_TYPE_COUNT; ++t)
            if (name.asString() == TERRAIN_NAMES[t]) return t;
    return TERRAIN_TILE_TYPE_COUNT;  // not a terrain of the game
}

// A decimal tile id with nothing after it; -1 when the name is not one.
int32_t Parse_Tile_Id(const std::string& name) {
    // Nine digits at most keep the value below 1000000000, inside int32, so the strtol result
    // cannot overflow the cast.
    if (name.empty() || name.size() > 9) return -1;
    for (char c : name)
        if (c < '0' || c > '9') return -1;
    return int32_t(std::strtol(name.c_str(), nullptr, 10));
}

bool Read_Sizes(const Json::Value& root, Terrain_Tile_Set& set) {
    if (!root.isObject()) return false;
    if (!Read_Int(root, "imagewidth", set.image_width) || !Read_Int(root, "imageheight", set.image_height) ||
        !Read_Int(root, "tilewidth", set.tile_width) || !Read_Int(root, "tileheight", set.tile_height))
        return false;
    set.margin = 0;
    set.spacing = 0;
    // Margin and spacing may be absent (then 0) but, when present, must be ints.
    if (root.isMember("margin") && !Read_Int(root, "margin", set.margin)) return false;
    if (root.isMember("spacing") && !Read_Int(root, "spacing", set.spacing)) return false;
    const auto in_sheet = [](int32_t v) { return v > 0 && v <= MAX_SHEET_PIXELS; };
    if (!in_sheet(set.image_width) || !in_sheet(set.image_height) || !in_sheet(set.tile_width) ||
        !in_sheet(set.tile_height) || set.margin < 0 || set.spacing < 0 || set.margin > MAX_SHEET_PIXELS ||
        set.spacing > MAX_SHEET_PIXELS)
        return false;
    set.stride_x = set.tile_width + set.spacing;
    set.stride_y = set.tile_height + set.spacing;
    // Example: image 100, tile 30, margin 1, spacing 2 gives (2 + 100 - 2) / 32 = 3 columns, the
    // tiles at x 1, 33 and 65. Adding one spacing to the image counts the last tile, which has no
    // spacing after it.
    set.columns = (set.spacing + set.image_width - 2 * set.margin) / (set.spacing + set.tile_width);
    set.rows = (set.spacing + set.image_height - 2 * set.margin) / (set.spacing + set.tile_height);
    // Margins wider than the image make the numerator negative.
    if (set.columns < 0) set.columns = 0;
    if (set.rows < 0) set.rows = 0;
    // Multiplied in 64 bits, since two sides of up to 65536 would overflow int32.
    if (int64_t(set.columns) * set.rows > TERRAIN_TILE_SET_MAX_TILES) return false;
    return true;
}

// Appends one "tiles" member to the variants; false (logged) when it is skipped.
bool Add_Tile(Terrain_Tile_Set& set, const std::string& name, const Json::Value& tile, const int32_t* types,
              int32_t type_count) {
    const int32_t id = Parse_Tile_Id(name);
    if (id < 0 || id >= set.Tile_Count()) {
        Log_Message("Terrain_Tile_Set_Handler: tile '%s' is not a tile of the %dx%d sheet, skipped.", name.c_str(),
                    set.columns, set.rows);
        return false;
    }
    const Json::Value& corners = tile.isObject() ? tile["terrain"] : Json::Value::nullSingleton();
    if (!corners.isArray() || corners.size() != 4) {
        Log_Message("Terrain_Tile_Set_Handler: tile %d has no list of four corner terrains, skipped.", id);
        return false;
    }
    // Bit k of the mask is set for each covered corner k, and the tile is filed under the terrain
    // of its last covered corner. For example, corners [-1, 3, -1, 3] give mask 10 and terrain 3.
    int32_t terrain = -1, mask = 0;
    for (Json::ArrayIndex k = 0; k < 4; ++k) {
        // Keeps terrain inside the file's terrain list, so types[terrain] below stays in range.
        // With no list, type_count is 0 and only -1 passes, leaving the tile covering no corner.
        if (!corners[k].isInt() || corners[k].asInt() < -1 || corners[k].asInt() >= type_count) {
            Log_Message("Terrain_Tile_Set_Handler: tile %d names a terrain the set does not have, skipped.", id);
            return false;
        }
        if (corners[k].asInt() == -1) continue;
        terrain = corners[k].asInt();
        mask |= 1 << k;
    }
    if (terrain < 0) {
        Log_Message("Terrain_Tile_Set_Handler: tile %d covers no corner, skipped.", id);
        return false;
    }
    const int32_t type = types[terrain];
    if (type >= TERRAIN_TILE_TYPE_COUNT) return false;  // its terrain was reported once already
    Terrain_Tile_Variants& variants = set.variants[type][mask];
    if (variants.count >= TERRAIN_TILE_VARIANT_CAPACITY) {
        Log_Message("Terrain_Tile_Set_Handler: tile %d is a variant too many of terrain '%s' with corners %d, "
                    "skipped.",
                    id, TERRAIN_NAMES[type], mask);
        return false;
    }
    variants.tile_ids[variants.count++] = id;
    return true;
}

}  // namespace

// The empty set returned on bad sizes is a fresh one; the partly filled set is freed by its
// unique_ptr.
Terrain_Tile_Set* Terrain_Tile_Set_Handler::Build(const Json::Value& root) {
    auto set = std::make_unique<Terrain_Tile_Set>();
    if (!Read_Sizes(root, *set)) {
        Log_Message("Terrain_Tile_Set_Handler: the tile set's sizes are missing or unusable; the set is empty.");
        return new Terrain_Tile_Set;
    }
    // Called only once the sizes have been read and checked.
    set->Build_Tile_Uvs();

    // Terrain types by position in the file's list; names the game does not know
    // keep the value one past the last type.
    const Json::Value& terrains = root["terrains"];
    std::vector<int32_t> types;
    if (terrains.isArray())
        for (const Json::Value& terrain : terrains) {
            types.push_back(Terrain_Type_Of_Name(terrain));
            if (types.back() >= TERRAIN_TILE_TYPE_COUNT)
                Log_Message("Terrain_Tile_Set_Handler: terrain %d is not a terrain of the game; its tiles are "
                            "skipped.",
                            int(types.size()) - 1);
        }
    const Json::Value& tiles = root["tiles"];
    if (tiles.isObject())
        for (const std::string& name : tiles.getMemberNames())
            Add_Tile(*set, name, tiles[name], types.data(), int32_t(types.size()));
    // Ownership passes to the caller; Free deletes it.
    return set.release();
}

Resource_Buffer Terrain_Tile_Set_Handler::Allocate_Buffer(int32_t size) { return Allocate_Text_Buffer(size); }

void* Terrain_Tile_Set_Handler::Load(const Resource_Description& description, Resource_Buffer buffer) {
    Json::Value root;
    bool parsed = false;
    if (buffer.data && buffer.size > 0) {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        const char* text = reinterpret_cast<const char*>(buffer.data);
        std::string errors;
        try {
            parsed = reader->parse(text, text + buffer.size, &root, &errors);
        } catch (const std::exception& error) {  // the reader's own nesting limit
            errors = error.what();
        }
        if (!parsed)
            Log_Message("Terrain_Tile_Set_Handler: '%s' is not valid JSON: %s", description.path ? description.path : "",
                        errors.c_str());
    }
    // The buffer is freed on every path before building, parsed or not.
    Free_Resource_Buffer(buffer);
    // A failed parse may leave part of a value in root. Resetting it to null makes Build log
    // unusable sizes and return an empty set.
    if (!parsed) root = Json::Value();
    return Build(root);
}

// The set needs no second stage, so the loaded pointer is the prepared data.
void* Terrain_Tile_Set_Handler::Prepare(void* loaded, const Resource_Handle*, int32_t) { return loaded; }

void Terrain_Tile_Set_Handler::Free(void* data) { delete static_cast<Terrain_Tile_Set*>(data); }
