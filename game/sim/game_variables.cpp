#include "game/sim/game_variables.h"

#include "engine/core/hash.h"
#include "engine/core/log.h"

#include <charconv>
#include <cstring>
#include <type_traits>

namespace {

template <typename T>
constexpr Game_Variable_Kind Kind_Of() {
    if constexpr (std::is_same_v<T, float>) return GAME_VARIABLE_FLOAT;
    else if constexpr (std::is_same_v<T, bool>) return GAME_VARIABLE_BOOL;
    else return GAME_VARIABLE_INT;
}

}  // namespace

// The variables are the hero and lifetime runs plus the weaponsmith flags, in
// record order; the reset value of each is its starting value in the record.
#define HM_VARIABLE_ROW(type, name, value) \
    {#name, Kind_Of<type>(), [](Game_Statistics& s) -> void* { return &s.name; }},
const Game_Variable_Row GAME_VARIABLE_TABLE[GAME_VARIABLE_COUNT] = {
    HM_GAME_STATISTICS_HERO(HM_VARIABLE_ROW) HM_GAME_STATISTICS_LIFETIME(HM_VARIABLE_ROW)
        HM_GAME_STATISTICS_WEAPONSMITH(HM_VARIABLE_ROW)};
#undef HM_VARIABLE_ROW

namespace {

// Scopes by variable, in table order (see Game_Variable_Scope): the hero's carried
// weapon and chain, the quest's running measures, the spirit and the hub buttons
// belong to one visit away from the meta sequence; the sheep count to one level.
constexpr int8_t VARIABLE_SCOPES[GAME_VARIABLE_COUNT] = {
    2, 0, 2, 2, 2, 0, 2, 0, 0, 0,  // hero_health_pct .. hero_max_spirit
    0, 0, 0, 0, 2, 0, 0, 0, 0, 0,  // minion counts, weapon_drop_previous, gift tracking
    0, 2, 2, 2, 0, 3, 0, 0, 0, 0,  // gift_tracking_enemy_kills .. stat_spirit
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // stat_quests_started .. stat_primary_attack
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  // stat_secondary_weapon_collected .. tutorial_shown_rage
    0, 2, 2, 0, 0, 0, 0, 0, 0, 0,  // taxman_button_available .. weaponsmith_reward_orbital
    0, 0, 0,                       // the last two weaponsmith flags
};

#define HM_VARIABLE_RESET(type, name, value) [](Game_Statistics& s) { s.name = value; },
constexpr void (*RESET_FUNCTIONS[GAME_VARIABLE_COUNT])(Game_Statistics&) = {
    HM_GAME_STATISTICS_HERO(HM_VARIABLE_RESET) HM_GAME_STATISTICS_LIFETIME(HM_VARIABLE_RESET)
        HM_GAME_STATISTICS_WEAPONSMITH(HM_VARIABLE_RESET)};
#undef HM_VARIABLE_RESET

struct Reset_Rows {
    Game_Variable_Reset_Row rows[GAME_VARIABLE_COUNT];
};

constexpr Reset_Rows Make_Reset_Rows() {
    Reset_Rows table{};
    for (int32_t i = 0; i < GAME_VARIABLE_COUNT; ++i)
        table.rows[i] = {Game_Variable_Scope(VARIABLE_SCOPES[i]), RESET_FUNCTIONS[i]};
    return table;
}

constexpr Reset_Rows RESET_ROWS = Make_Reset_Rows();

// The name index: open addressing over 128 slots, built on first use.
struct Variable_Index {
    enum { SLOTS = 128 };
    uint32_t hashes[SLOTS];
    int8_t rows[SLOTS];

    Variable_Index() {
        for (int8_t& row : rows) row = -1;
        for (int32_t i = 0; i < GAME_VARIABLE_COUNT; ++i) {
            const uint32_t hash = Djb2_Hash(GAME_VARIABLE_TABLE[i].name);
            uint32_t slot = hash % SLOTS;
            while (rows[slot] >= 0 && hashes[slot] != hash) slot = (slot + 1) % SLOTS;
            if (rows[slot] >= 0) {
                Log_Message("Game_Variable_Map: '%s' and '%s' share the name hash %08x; the first is kept",
                            GAME_VARIABLE_TABLE[rows[slot]].name, GAME_VARIABLE_TABLE[i].name, hash);
                continue;
            }
            hashes[slot] = hash;
            rows[slot] = int8_t(i);
        }
    }
};

}  // namespace

const Game_Variable_Reset_Row (&GAME_VARIABLE_RESET_TABLE)[GAME_VARIABLE_COUNT] = RESET_ROWS.rows;

int32_t Find_Game_Variable(uint32_t hash) {
    static const Variable_Index index;
    uint32_t slot = hash % Variable_Index::SLOTS;
    while (index.rows[slot] >= 0) {
        if (index.hashes[slot] == hash) return index.rows[slot];
        slot = (slot + 1) % Variable_Index::SLOTS;
    }
    return -1;
}

void Reset_Variables_Of_Scope(int32_t scope, Game_Statistics& statistics) {
    for (const Game_Variable_Reset_Row& row : GAME_VARIABLE_RESET_TABLE)
        if (int32_t(row.scope) == scope) row.reset(statistics);
}

std::string Format_Text_Tags(const Game_Statistics& statistics, const Text_Tag_Fallback* fallback,
                             std::string_view text) {
    std::string output;
    output.reserve(text.size() + 32);
    String_Fixed<256> replacement;
    size_t position = 0;
    for (;;) {
        const size_t open = text.find('<', position);
        if (open == std::string_view::npos) {
            output.append(text.substr(position));
            return output;
        }
        output.append(text.substr(position, open - position));
        const size_t close = text.find('>', open + 1);
        if (close == std::string_view::npos) {
            output.append("ERROR (unclosed tag)");
            return output;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        uint32_t hash = 5381u;
        for (const char c : name) hash = hash * 33u + uint32_t(uint8_t(c));
        const int32_t row = Find_Game_Variable(hash);
        if (row >= 0) {
            // Every field is read through the record's address; nothing is written.
            void* field = GAME_VARIABLE_TABLE[row].field(const_cast<Game_Statistics&>(statistics));
            char number[64];
            std::to_chars_result written{number, std::errc()};
            switch (GAME_VARIABLE_TABLE[row].kind) {
            case GAME_VARIABLE_INT:
                written = std::to_chars(number, number + sizeof(number), *static_cast<const int32_t*>(field));
                break;
            case GAME_VARIABLE_FLOAT:  // as "%.2f" prints it
                written = std::to_chars(number, number + sizeof(number), double(*static_cast<const float*>(field)),
                                        std::chars_format::fixed, 2);
                break;
            case GAME_VARIABLE_BOOL: break;
            }
            output.append(number, size_t(written.ptr - number));
        } else {
            // The name as the fallback and the error see it, cut to the 255 characters a fixed text holds.
            char name_text[256];
            const size_t length = name.size() < sizeof(name_text) - 1 ? name.size() : sizeof(name_text) - 1;
            std::memcpy(name_text, name.data(), length);
            name_text[length] = 0;
            replacement.Clear();
            if (fallback && fallback->fill)
                fallback->fill(fallback->context, name_text, replacement);
            else
                replacement.Format("ERROR ('%s')", name_text);
            output.append(replacement.C_Str());
        }
        position = close + 1;
    }
}
