/*
 * Draws three overview tools over the configuration database. The level jump and stats tools
 * rebuild a World_Overview from the world and level-sequence tables on every draw, so database
 * edits show on the next frame. The loot tool instead looks records up by name through a fixed
 * table of quest and shop names. A jump is requested by writing the chosen sequence id and level
 * index into the debug__ jump values, and a restart by setting debug__restart_level. The only
 * state kept across frames is g_missing_told, which stops a missing name from being logged again
 * on every redraw.
 */
#include "tools/level_overview_tools.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"
#include "engine/reflection/tweaks_engine.h"
#include "engine/text/l10n.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_shop.h"
#include "game/schema/tweak_db.h"
#include "tools/tool_colors.h"

#include <imgui.h>

#include <cstring>

namespace {

// MINION_COUNT bounds the prisoner counters. LOOT_ROW_ITEMS is the capacity of each name list;
// unused slots are left null by aggregate initialisation, and the loops in Draw_Loot_Tool stop at
// the first null.
enum { MINION_COUNT = 4, LOOT_ROW_ITEMS = 16, LOOT_ROWS = 4 };


// Quest worlds by the names of their quest sequences and of the shops they hold.
struct Loot_Summary_Row {
    const char* title;
    const char* sequences[LOOT_ROW_ITEMS];
    const char* shops[LOOT_ROW_ITEMS];
};

// Each list ends at its first null slot. For example, World 1 names five sequences, so its
// sequences[5] is null and the reward loop runs five times.
const Loot_Summary_Row Loot_Summary_Table[LOOT_ROWS] = {
    {"World 1",
     {"quest_easy_skeleton_1", "quest_easy_skeleton_2", "quest_easy_skeleton_3", "quest_easy_skeleton_4",
      "quest_easy_skeleton_5"},
     {"shop_max_health_1", "shop_max_spirit_1", "shop_upgrade_knight_1", "shop_upgrade_archer_1",
      "shop_hire_mercenary_1", "shop_machine_gun", "shop_grenade", "shop_vortex"}},
    {"World 2",
     {"quest_world_2_1", "quest_world_2_2", "quest_world_2_3", "quest_world_2_4", "quest_world_2_5"},
     {"shop_max_spirit_2", "shop_upgrade_knight_2", "shop_upgrade_archer_2", "shop_orbital"}},
    {"World 3",
     {"quest_world_3_1", "quest_world_3_2", "quest_world_3_3", "quest_world_3_4", "quest_world_3_5"},
     {"shop_axe_golden", "shop_max_health_2", "shop_max_spirit_3", "shop_upgrade_knight_3", "shop_upgrade_archer_3",
      "shop_hire_mercenary_2", "shop_mines", "shop_flamethrower"}},
    {"World 4",
     {"quest_world_4_1", "quest_world_4_2", "quest_world_4_3", "quest_world_4_4", "quest_world_4_5"},
     {"shop_max_spirit_4", "shop_upgrade_knight_4", "shop_upgrade_archer_4", "shop_candy_gun"}},
};

// Names of the table that name no record, each told once a run.
bool g_missing_told[LOOT_ROWS][2][LOOT_ROW_ITEMS] = {};

// The record named `name` in `table`, or -1 (logged once for this place of the loot table).
int32_t Find_Loot_Entry(const Tweak_DB& db, int table, const char* name, bool* told) {
    // Scans in table order and returns the index of the first record with this name, which serves
    // as its config id. Records with a null name or a null instance never match, so a name whose
    // record has no instance counts as missing.
    const std::vector<Tweak_DB_Instance>& entries = db.tables[table];
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name && entries[i].instance && strcmp(entries[i].name, name) == 0) return int32_t(i);
    // `told` points at this row, kind and slot in g_missing_told, so a missing name is logged once
    // per run even though the tool redraws every frame.
    if (!*told) {
        *told = true;
        Log_Message("Loot Tool: '%s' names no record; it is left out of the totals.", name);
    }
    return -1;
}

// Shared guard for the three draw callbacks: it draws the notice and returns true on a null
// database, so callers return before dereferencing it.
bool Database_Missing(const Tweak_DB* db) {
    if (db) return false;
    ImGui::TextUnformatted("Tweak DB not available");
    return true;
}

// Every condition must hold: healing and chest probability 1, escaper on, goal kill_captains,
// minions allowed, prisoner id Minion_Id(0), and a negative static_seed.
bool Is_Default_Quest_Level(const Level_Config& level) {
    return level.spawn_healing == Spawn_Probability(1) && level.spawn_chest == Spawn_Probability(1) &&
           level.spawn_escaper && level.level_goal == Level_Goal::kill_captains && !level.no_minions &&
           level.prisoner_id == Minion_Id(0) && level.static_seed < 0;
}

// Adds a prisoner per level to its minion's counter; levels without one, or with
// a number that is no minion, count in none.
void Count_Prisoners(const Level_Sequence_Config& sequence, int32_t counters[MINION_COUNT]) {
    for (const Level_Config& level : sequence.levels) {
        const int32_t minion = int32_t(level.prisoner_id);
        // Ids outside 0..MINION_COUNT-1, such as a negative one, are skipped, so no write ever
        // lands outside `counters`.
        if (minion >= 0 && minion < MINION_COUNT) ++counters[minion];
    }
}

void Colored_Text(const glm::vec4& color, const char* format, int a, int b) {
    // Each push is matched by one pop after a single Text call, which keeps ImGui's style stack
    // balanced.
    ImGui::PushStyleColor(ImGuiCol_Text, To_Im(color));
    ImGui::Text(format, a, b);
    ImGui::PopStyleColor();
}

}  // namespace

World_Overview World_Overview::Build(const Tweak_DB& db) {
    World_Overview overview;
    const std::vector<Tweak_DB_Instance>& worlds = db.tables[CONFIG_TABLE_World_Config];
    const std::vector<Tweak_DB_Instance>& sequences = db.tables[CONFIG_TABLE_Level_Sequence_Config];
    // Worlds past WORLD_OVERVIEW_MAX_WORLDS are left out. Capping at that bound keeps index
    // world_count free for the no-world group, because `worlds` holds MAX+1 entries.
    const int32_t world_count = int32_t(worlds.size()) < WORLD_OVERVIEW_MAX_WORLDS ? int32_t(worlds.size())
                                                                                   : int32_t(WORLD_OVERVIEW_MAX_WORLDS);
    for (int32_t w = 0; w < world_count; ++w) {
        World& world = overview.worlds[overview.world_count++];
        world.name = worlds[size_t(w)].name ? worlds[size_t(w)].name : "?";
        world.config = static_cast<const World_Config*>(worlds[size_t(w)].instance);
    }
    // The extra group sits right after the listed worlds but is only counted, at the end, if it
    // received a sequence. Example: with 3 worlds and one sequence whose world_config_id is -1,
    // that sequence goes into worlds[3] and world_count becomes 4.
    World& homeless = overview.worlds[world_count];
    homeless.name = "(no world)";
    for (size_t s = 0; s < sequences.size(); ++s) {
        Level_Sequence_Config* config = static_cast<Level_Sequence_Config*>(sequences[s].instance);
        if (!config) continue;
        const int32_t world_id = int32_t(config->world_config_id);
        // Any world id that is negative or not below world_count sends the sequence to the
        // no-world group.
        World& world = world_id >= 0 && world_id < world_count ? overview.worlds[world_id] : homeless;
        // Once a group holds WORLD_OVERVIEW_MAX_SEQUENCES entries, further sequences of that world
        // are dropped without notice.
        if (world.sequence_count >= WORLD_OVERVIEW_MAX_SEQUENCES) continue;
        // The table index `s` is stored as the sequence id, which the jump tool writes into
        // debug__jump_to_this_level_seq.
        world.sequences[world.sequence_count++] = Sequence{sequences[s].name ? sequences[s].name : "?", int32_t(s), config};
    }
    if (homeless.sequence_count > 0) overview.world_count = world_count + 1;
    return overview;
}

void Draw_Prisoner_Summary(const Tweak_DB& db, const int32_t counters[4]) {
    // The enumeration is found by the hash of its type name. With no registry, no such type or no
    // entry for a minion, the line shows "?".
    const Type_Descriptor* minions = db.registry ? db.registry->Find_Type(Djb2_Hash("Minion_Id")) : nullptr;
    for (int32_t m = 0; m < MINION_COUNT; ++m) {
        // Only minions with at least one prisoner get a line.
        if (counters[m] <= 0) continue;
        const Enum_Value* entry = minions ? minions->Find_Enum_Entry(m) : nullptr;
        ImGui::Text("%s x %d", entry ? entry->name.C_Str() : "?", int(counters[m]));
    }
}

void Draw_Level_Jump_Tool(Tweak_DB* db) {
    if (Database_Missing(db)) return;
    if (ImGui::Button("Restart Current Level")) debug__restart_level = true;
    const World_Overview overview = World_Overview::Build(*db);
    int32_t total = 0;
    for (int32_t w = 0; w < overview.world_count; ++w) {
        const World_Overview::World& world = overview.worlds[w];
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__type_color));
        ImGui::Text("World: %s", world.name);
        ImGui::PopStyleColor();
        ImGui::Indent();
        for (int32_t s = 0; s < world.sequence_count; ++s) {
            const World_Overview::Sequence& sequence = world.sequences[s];
            Text_In(tools__container_color, sequence.name);
            const int32_t count = int32_t(sequence.config->levels.size());
            for (int32_t i = 0; i < count; ++i) {
                char label[32];
                snprintf(label, sizeof label, "Level %d", int(i));
                // Scoping by the level's address keeps the identical "Level N" button labels of
                // different sequences apart.
                ImGui::PushID(&sequence.config->levels[size_t(i)]);
                if (ImGui::Button(label)) {
                    debug__jump_to_this_level_seq = sequence.id;
                    debug__jump_to_this_level_idx = i;
                }
                ImGui::PopID();
                // Five buttons per row. For example, levels 0 to 4 share a row, and level 5 starts
                // a new one because i % 5 == 4 at level 4.
                if (i != count - 1 && i % 5 != 4) ImGui::SameLine();
            }
            total += count;
        }
        ImGui::Unindent();
    }
    ImGui::Text("Total level count: %d", int(total));
}

void Draw_Stats_Tool(Tweak_DB* db) {
    if (Database_Missing(db)) return;
    const World_Overview overview = World_Overview::Build(*db);
    for (int32_t w = 0; w < overview.world_count; ++w) {
        const World_Overview::World& world = overview.worlds[w];
        ImGui::PushID(w);
        ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__type_color));
        ImGui::Text("World: %s", world.name);
        ImGui::PopStyleColor();
        ImGui::Indent();
        // These counters sum every sequence of the world and are drawn before the per-sequence
        // lines.
        int32_t world_counters[MINION_COUNT] = {};
        for (int32_t s = 0; s < world.sequence_count; ++s) Count_Prisoners(*world.sequences[s].config, world_counters);
        ImGui::Indent();
        Draw_Prisoner_Summary(*db, world_counters);
        ImGui::Unindent();
        for (int32_t s = 0; s < world.sequence_count; ++s) {
            const Level_Sequence_Config& sequence = *world.sequences[s].config;
            Text_In(tools__container_color, world.sequences[s].name);
            bool all_default = true;
            int32_t with_prisoner = 0;
            for (const Level_Config& level : sequence.levels) {
                all_default = all_default && Is_Default_Quest_Level(level);
                // Any prisoner_id other than Minion_Id::NONE counts, even one that Count_Prisoners
                // leaves uncounted. The ratio is drawn in the ok colour only when every level has
                // a prisoner, e.g. 5/5, and also for an empty sequence at 0/0.
                if (level.prisoner_id != Minion_Id::NONE) ++with_prisoner;
            }
            ImGui::TextUnformatted("Basic quest settings: ");
            ImGui::SameLine();
            if (all_default) Text_In(tools__stats__ok_color, "Default");
            else Text_In(tools__stats__non_default_color, "Not Default");
            const int32_t levels = int32_t(sequence.levels.size());
            ImGui::TextUnformatted("Prisoners: ");
            ImGui::SameLine();
            Colored_Text(with_prisoner == levels ? tools__stats__ok_color : tools__stats__non_default_color, "%d/%d",
                         int(with_prisoner), int(levels));
            int32_t counters[MINION_COUNT] = {};
            Count_Prisoners(sequence, counters);
            ImGui::Indent();
            Draw_Prisoner_Summary(*db, counters);
            ImGui::Unindent();
        }
        ImGui::Unindent();
        ImGui::PopID();
    }
}

void Draw_Loot_Tool(Tweak_DB* db) {
    if (Database_Missing(db)) return;
    // These totals grow only inside an open header, so a collapsed world adds nothing to the game
    // totals printed after it.
    int32_t game_rewards = 0, game_shops = 0;
    for (int32_t r = 0; r < LOOT_ROWS; ++r) {
        const Loot_Summary_Row& row = Loot_Summary_Table[r];
        if (ImGui::CollapsingHeader(row.title, ImGuiTreeNodeFlags_DefaultOpen)) {
            int32_t row_rewards = 0, row_shops = 0;
            // The four columns are the sequence title, its reward, the world's running total and
            // the game's running total.
            ImGui::Columns(4, row.title, true);
            for (int32_t s = 0; s < LOOT_ROW_ITEMS && row.sequences[s]; ++s) {
                const int32_t id = Find_Loot_Entry(*db, CONFIG_TABLE_Level_Sequence_Config, row.sequences[s],
                                                   &g_missing_told[r][0][s]);
                if (id < 0) continue;
                const Level_Sequence_Config& sequence = *db->Get_Level_Sequence_Config(Level_Sequence_Config_Id(id));
                // A null string from the localisation lookup is drawn as an empty title.
                const char* title = L10n_Get_String(int32_t(sequence.display_name));
                row_rewards += sequence.completion_reward;
                game_rewards += sequence.completion_reward;
                ImGui::TextUnformatted(title ? title : "");
                ImGui::NextColumn();
                ImGui::Text("%d", int(sequence.completion_reward));
                ImGui::NextColumn();
                ImGui::Text("%d", int(row_rewards));
                ImGui::NextColumn();
                ImGui::Text("%d", int(game_rewards));
                ImGui::NextColumn();
            }
            ImGui::Columns(1);
            ImGui::Separator();
            // Prints the shop name, then each item cost after "/ ", then the sum. For example,
            // costs 10 and 20 give "/ 10 / 20 (Total: 30)".
            for (int32_t s = 0; s < LOOT_ROW_ITEMS && row.shops[s]; ++s) {
                const int32_t id = Find_Loot_Entry(*db, CONFIG_TABLE_Shop_Config, row.shops[s], &g_missing_told[r][1][s]);
                if (id < 0) continue;
                const Shop_Config& shop = *db->Get_Shop_Config(Shop_Config_Id(id));
                ImGui::TextUnformatted(row.shops[s]);
                int32_t shop_total = 0;
                for (int32_t price : shop.item_costs) {
                    ImGui::SameLine();
                    ImGui::Text("/ %d", int(price));
                    shop_total += price;
                }
                ImGui::SameLine();
                ImGui::PushStyleColor(ImGuiCol_Text, To_Im(tools__loot_summary__highlight_a));
                ImGui::Text(" (Total: %d)", int(shop_total));
                ImGui::PopStyleColor();
                row_shops += shop_total;
            }
            game_shops += row_shops;
            ImGui::Separator();
            ImGui::Text("Total world rewards (NO PICKUPS) %d, total shoppable %d.", int(row_rewards), int(row_shops));
        }
        // Drawn once after each row, so every line shows the totals of the rows drawn so far.
        ImGui::Text("Total game rewards (NO PICKUPS) %d, total shoppable %d.", int(game_rewards), int(game_shops));
    }
}
