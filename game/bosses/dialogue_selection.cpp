/*
 * Picks the dialogue one of six storytellers says next, reading the player's saved progress and
 * statistics. Select_Dialogue fills in a freshly initialised status, the save's own statistics or
 * a default-built config for whatever the context lacks. It binds these by reference into a
 * Selection and dispatches on the storyteller id. Each storyteller method walks an ordered chain
 * of conditions, and the first that holds wins, so an earlier check always takes priority over a
 * later one. Mark builds a dialogue that carries news and sets its group's shown flag when it
 * ends; Plain builds one that changes nothing; Taxman and Reward carry the tax and weaponsmith end
 * effects.
 */
#include "game/bosses/dialogue_selection.h"

#include "engine/core/log.h"
#include "game/schema/config_types_rules.h"
#include "game/schema/enums_world.h"
#include "game/sim/persistent_status.h"
#include "game/sim/progress_queries.h"
#include "game/sim/shop_queries.h"

namespace {

using Seq = Level_Sequence_Config_Id;

// The dialogue groups the rules name, by their index among the 88.
enum Group : int32_t {
    G_META_GOD_INTRO = 2,
    G_META_GOD_INTRO_REPEAT = 3,
    G_META_GOD_INTRO_FAIL = 4,
    // Meta_God adds the boss index 0 to 3 to this value, so groups 5 to 8 are the four boss lines
    // and must stay consecutive.
    G_META_GOD_BOSS_1 = 5,
    G_META_GOD_DEFAULT = 9,
    G_FROGSY_GIFTS_1 = 10,
    G_FROGSY_GIFTS_2 = 11,
    G_FROGSY_GIFTS_3 = 12,
    G_FROGSY_STORAGE_ROOM = 13,
    G_FROGSY_FINAL_BOSS = 14,
    G_FROGSY_DEFAULT = 15,
    G_FROGSY_END = 16,
    G_FROGSY_DEFAULT_END = 17,
    G_SHADY_INTRO = 18,
    G_SHADY_WORLD_1_UNLOCK_HUB = 19,
    G_SHADY_WORLD_1_ALL = 20,
    G_SHADY_WORLD_2_INTRO = 21,
    G_SHADY_WORLD_2_ALL = 22,
    G_SHADY_WORLD_3_INTRO = 23,
    G_SHADY_WORLD_3_ALL = 24,
    G_SHADY_WORLD_4_INTRO = 25,
    G_SHADY_WORLD_4_ALL = 26,
    G_SHADY_MASTER_QUEST_INTRO = 27,
    G_SHADY_MASTER_QUEST_DONE = 28,
    G_SHADY_HUB_1_INTRO = 29,
    G_SHADY_HUB_2_INTRO = 30,
    G_SHADY_HUB_3_INTRO = 31,
    G_SHADY_WEAPONSMITH_UNLOCK = 32,
    G_SHADY_PLAYER_DEATH = 33,
    G_SHADY_MINIONS_1 = 34,
    G_SHADY_MINIONS_2 = 35,
    G_SHADY_SPIRIT_TUTORIAL = 36,
    G_SHADY_WEAPON_FIRST = 37,
    G_SHADY_FLAMETHROWER = 38,
    G_SHADY_SPIRIT_BLAST = 39,
    G_SHADY_CANDY_GUN = 40,
    // Groups 42 to 52 between this and G_SHADY_END are the rotating default lines listed in
    // SHADY_DEFAULT_LINES.
    G_SHADY_DEFAULT_1 = 41,
    G_SHADY_END = 53,
    G_SHADY_DEFAULT_END = 54,
    G_MOOLAMA_DEFAULT = 59,
    G_MOOLAMA_END = 60,
    G_MOOLAMA_DEFAULT_END = 61,
    G_TAXMAN_INTRO = 62,
    G_TAXMAN_TAX_OK_1 = 63,
    G_TAXMAN_TAX_OK_2 = 64,
    G_TAXMAN_TAX_OK_3 = 65,
    G_TAXMAN_TAX_OK_REPEAT = 66,
    G_TAXMAN_TAX_FAIL = 67,
    G_TAXMAN_DEFAULT = 68,
    G_TAXMAN_DONE = 69,
    G_TAXMAN_DONE_REPEAT = 70,
    G_WEAPONSMITH_INTRO = 71,
    G_WEAPONSMITH_ONE_DONE = 72,
    G_WEAPONSMITH_MORE_DONE = 73,
    G_WEAPONSMITH_ALL_DONE = 74,
    G_WEAPONSMITH_ALL_DONE_UNLOCK = 75,
    G_WEAPONSMITH_DEFAULT = 76,
};

// Where the Moolama shows up, one step of its story at each place.
struct Moolama_Appearance {
    Meta_Level_Id level;
    Dialogue_Group_Id group;
};
// Moolama scans the rows in order and the first row whose level matches wins; each row's group is
// marked shown once, and after that the plain default is said there.
constexpr Moolama_Appearance MOOLAMA_APPEARANCE_TABLE[] = {
    {Meta_Level_Id::hub_1, 55},
    {Meta_Level_Id::weaponsmith, 56},
    {Meta_Level_Id::hub_3, 57},
    {Meta_Level_Id::world_4, 58},
};

// The rotating default lines of the shady bird open up one by one as these
// sequences are finished.
struct Shady_Default_Line {
    Seq sequence;
    Dialogue_Group_Id group;
};
// The rotation always holds group 41 and then each row whose sequence is completed, in table
// order, so it runs from 1 to 12 lines; with skeleton 1 and skeleton 3 done it is {41, 42, 43}.
constexpr Shady_Default_Line SHADY_DEFAULT_LINES[] = {
    {Seq::quest_easy_skeleton_1, 42}, {Seq::quest_easy_skeleton_3, 43}, {Seq::quest_easy_skeleton_5, 44},
    {Seq::quest_world_2_1, 45},       {Seq::quest_world_2_3, 46},       {Seq::quest_world_2_5, 47},
    {Seq::quest_world_3_1, 48},       {Seq::quest_world_3_3, 49},       {Seq::quest_world_3_5, 50},
    {Seq::quest_world_4_2, 51},       {Seq::quest_world_4_4, 52},
};

// What one storyteller call reads.
struct Selection {
    // Holds references only, bound for one Select_Dialogue call, so it must not outlive the
    // context and records it was built from.
    const Dialogue_Context& context;
    const Game_Statistics& statistics;
    const Game_Results_Persistent_Status& persistent;
    const Master_Game_Config& master;
    Level_Id level;

    // The flag is read from the statistics in use, which are the save's own statistics when the
    // context has none.
    bool Shown(Dialogue_Group_Id group) const { return statistics.Dialogue_Shown_Flags()[group]; }
    bool Completed(Seq sequence) const { return Is_Sequence_Completed(persistent, sequence); }
    bool At_Game_Ending() const {
        return level.m_sequence_id == Seq::meta && level.m_level_idx == int32_t(Meta_Level_Id::game_ending);
    }
    // A flag the selection itself sets; nothing without a record to write.
    void Set_Now(bool Game_Statistics::*field) const {
        if (context.statistics) context.statistics->*field = true;
    }

    Dialogue Make(Dialogue_Group_Id group) const {
        Dialogue dialogue;
        dialogue.group = group;
        dialogue.context = context;
        return dialogue;
    }
    // Sets no news and no end effect, so finishing it leaves every flag as it was.
    Dialogue Plain(Dialogue_Group_Id group) const { return Make(group); }
    // The news lights the NPC's marker; at the end mark_shown sets the group's flag, after which
    // Shown(group) is true and the next selection moves past this case.
    Dialogue Mark(Dialogue_Group_Id group) const {
        Dialogue dialogue = Make(group);
        dialogue.news = true;
        dialogue.end = Dialogue_End::mark_shown;
        dialogue.flag = group;
        return dialogue;
    }
    // The first time, it marks shown_group; once that group has been shown, it says otherwise
    // plainly.
    Dialogue Mark_Unless_Shown(Dialogue_Group_Id shown_group, Dialogue_Group_Id otherwise) const {
        return Shown(shown_group) ? Plain(otherwise) : Mark(shown_group);
    }
    // flag is the group to mark at the end; callers pass DIALOGUE_GROUP_NONE for lines that may
    // repeat. tax_percent truncates, so a factor of 0.25 gives 25 and 0.299 gives 29.
    Dialogue Taxman(Dialogue_Group_Id group, Dialogue_Group_Id flag, int32_t amount) const {
        Dialogue dialogue = Make(group);
        dialogue.news = true;
        dialogue.end = Dialogue_End::taxman;
        dialogue.tags = Dialogue_Tags::taxman;
        dialogue.flag = flag;
        dialogue.amount = amount;
        dialogue.tax_percent = int32_t(master.taxman_tax_factor * 100.0f);
        return dialogue;
    }
    // bananas goes into count and entry is the index into the weaponsmith reward list, both for
    // the weaponsmith_reward end to use.
    Dialogue Reward(Dialogue_Group_Id group, int32_t bananas, int32_t entry) const {
        Dialogue dialogue = Make(group);
        dialogue.news = true;
        dialogue.end = Dialogue_End::weaponsmith_reward;
        dialogue.count = bananas;
        dialogue.entry = entry;
        return dialogue;
    }

    Dialogue Meta_God() const;
    Dialogue Moolama() const;
    Dialogue Shady_Bird() const;
    Dialogue Frogsy() const;
    Dialogue Taxman_Talk() const;
    Dialogue Weaponsmith() const;
};

Dialogue Selection::Meta_God() const {
    if (level.m_level_idx == int32_t(Meta_Level_Id::intro)) {
        if (statistics.stat_quests_started != 0) return Plain(G_META_GOD_INTRO_FAIL);
        return Mark_Unless_Shown(G_META_GOD_INTRO, G_META_GOD_INTRO_REPEAT);
    }
    if (level.m_level_idx == int32_t(Meta_Level_Id::cosmos_chamber)) {
        const Seq bosses[4] = {Seq::boss_1, Seq::boss_2, Seq::boss_3, Seq::boss_4};
        for (int32_t i = 0; i < 4; ++i)
            if (Completed(bosses[i]) && !Shown(G_META_GOD_BOSS_1 + i)) return Mark(G_META_GOD_BOSS_1 + i);
        return Plain(G_META_GOD_DEFAULT);
    }
    // Only when the caller asks; the storyteller step's marker probe turns warnings off.
    if (context.log_warnings) Log_Message("WARNING: Unknown level for meta god dialogue selection.");
    return Plain(G_META_GOD_DEFAULT);
}

// The game ending comes first; then the place table; any other level gets the plain default.
Dialogue Selection::Moolama() const {
    if (At_Game_Ending()) return Shown(G_MOOLAMA_END) ? Plain(G_MOOLAMA_DEFAULT_END) : Mark(G_MOOLAMA_END);
    for (const Moolama_Appearance& row : MOOLAMA_APPEARANCE_TABLE)
        if (level.m_level_idx == int32_t(row.level))
            return Shown(row.group) ? Plain(G_MOOLAMA_DEFAULT) : Mark(row.group);
    return Plain(G_MOOLAMA_DEFAULT);
}

// The intro always comes first, even at the game ending; then one-time news is tried in a fixed
// order, and only when none is left does the rotating default line play.
Dialogue Selection::Shady_Bird() const {
    if (!Shown(G_SHADY_INTRO)) return Mark(G_SHADY_INTRO);
    if (At_Game_Ending()) return Shown(G_SHADY_END) ? Plain(G_SHADY_DEFAULT_END) : Mark(G_SHADY_END);
    if (Completed(Seq::quest_easy_skeleton_3) && !Shown(G_SHADY_WORLD_1_UNLOCK_HUB))
        return Mark(G_SHADY_WORLD_1_UNLOCK_HUB);
    // Each open boss: the world behind it is done.
    struct Boss_News {
        Seq boss;
        Dialogue_Group_Id group;
    };
    const Boss_News world_all[4] = {{Seq::boss_1, G_SHADY_WORLD_1_ALL},
                                    {Seq::boss_2, G_SHADY_WORLD_2_ALL},
                                    {Seq::boss_3, G_SHADY_WORLD_3_ALL},
                                    {Seq::boss_4, G_SHADY_WORLD_4_ALL}};
    // Only the world of the boss that is unlocked now can be announced; if a later boss is
    // unlocked before the player talks, the earlier world's line is passed over.
    const Seq unlocked = Get_Unlocked_Boss_Sequence(persistent);
    for (const Boss_News& news : world_all)
        if (unlocked == news.boss && !Shown(news.group)) return Mark(news.group);
    if (Is_Boss_4_Completed(persistent) && !Shown(G_SHADY_MASTER_QUEST_INTRO)) return Mark(G_SHADY_MASTER_QUEST_INTRO);
    if (Are_Master_Quests_Completed(persistent) && !Shown(G_SHADY_MASTER_QUEST_DONE))
        return Mark(G_SHADY_MASTER_QUEST_DONE);
    // The place intros compare meta level indices, so they are only tried inside the meta
    // sequence.
    if (level.m_sequence_id == Seq::meta) {
        struct Place_News {
            Meta_Level_Id place;
            Dialogue_Group_Id group;
        };
        const Place_News places[6] = {
            {Meta_Level_Id::world_2, G_SHADY_WORLD_2_INTRO}, {Meta_Level_Id::world_3, G_SHADY_WORLD_3_INTRO},
            {Meta_Level_Id::world_4, G_SHADY_WORLD_4_INTRO}, {Meta_Level_Id::hub_1, G_SHADY_HUB_1_INTRO},
            {Meta_Level_Id::hub_2, G_SHADY_HUB_2_INTRO},     {Meta_Level_Id::hub_3, G_SHADY_HUB_3_INTRO},
        };
        for (const Place_News& news : places)
            if (level.m_level_idx == int32_t(news.place) && !Shown(news.group)) return Mark(news.group);
    }
    // The death line waits until the taxman intro has been shown.
    if (Shown(G_TAXMAN_INTRO) && !Shown(G_SHADY_PLAYER_DEATH)) return Mark(G_SHADY_PLAYER_DEATH);
    if (Completed(Seq::quest_world_2_2) &&
        Count_Owned_Secondary_Weapons(statistics) >= master.weapons_needed_for_weaponsmith_unlock &&
        !Shown(G_SHADY_WEAPONSMITH_UNLOCK))
        return Mark(G_SHADY_WEAPONSMITH_UNLOCK);
    const int32_t minions = statistics.minion_count_peasant + statistics.minion_count_knight +
                            statistics.minion_count_archer + statistics.minion_count_rogue;
    if (minions >= 4 && !Shown(G_SHADY_MINIONS_1)) return Mark(G_SHADY_MINIONS_1);
    if (minions >= 20 && !Shown(G_SHADY_MINIONS_2)) return Mark(G_SHADY_MINIONS_2);
    if (statistics.hero_max_spirit > 0 && !Shown(G_SHADY_SPIRIT_TUTORIAL)) return Mark(G_SHADY_SPIRIT_TUTORIAL);
    if (Count_Owned_Secondary_Weapons(statistics) >= 1 && !Shown(G_SHADY_WEAPON_FIRST))
        return Mark(G_SHADY_WEAPON_FIRST);
    // At most one weapon line per talk, in this order: candy gun, spirit blast, flamethrower.
    if (statistics.shop_candy_gun > 0 && !Shown(G_SHADY_CANDY_GUN)) return Mark(G_SHADY_CANDY_GUN);
    if (statistics.shop_spirit_blast > 0 && !Shown(G_SHADY_SPIRIT_BLAST)) return Mark(G_SHADY_SPIRIT_BLAST);
    if (statistics.shop_flamethrower > 0 && !Shown(G_SHADY_FLAMETHROWER)) return Mark(G_SHADY_FLAMETHROWER);

    // Room for group 41 plus all 11 table rows.
    Dialogue_Group_Id lines[1 + sizeof(SHADY_DEFAULT_LINES) / sizeof(SHADY_DEFAULT_LINES[0])];
    int32_t count = 0;
    lines[count++] = G_SHADY_DEFAULT_1;
    for (const Shady_Default_Line& line : SHADY_DEFAULT_LINES)
        if (Completed(line.sequence)) lines[count++] = line.group;
    // A hand-edited save may hold a negative position: it still picks a line.
    int32_t index = statistics.shady_bird_default_dialogue_idx % count;
    if (index < 0) index += count;
    Dialogue dialogue = Plain(lines[index]);
    // These lines use the rotating end rather than mark_shown, so they set no shown flag and carry
    // no news.
    dialogue.end = Dialogue_End::shady_bird_default;
    return dialogue;
}

// Outside the lair Frogsy always says the default; inside it, the visit count picks the line.
Dialogue Selection::Frogsy() const {
    if (At_Game_Ending()) return Shown(G_FROGSY_END) ? Plain(G_FROGSY_DEFAULT_END) : Mark(G_FROGSY_END);
    if (level.m_level_idx != int32_t(Meta_Level_Id::frogsys_lair)) return Plain(G_FROGSY_DEFAULT);
    // Each visit to the lair unlocks the next of Frogsy's gifts.
    const Dialogue_Group_Id by_visit[5] = {G_FROGSY_GIFTS_1, G_FROGSY_GIFTS_2, G_FROGSY_STORAGE_ROOM,
                                           G_FROGSY_GIFTS_3, G_FROGSY_FINAL_BOSS};
    // The third visit selects by_visit[2], the storage room line, not the third gift. With no
    // visits or more than 5, the button flag is opened at once.
    const int32_t visits = Get_Meta_Level_Visit_Count(persistent, Meta_Level_Id::frogsys_lair);
    if (visits < 1 || visits > 5) {
        Set_Now(&Game_Statistics::frogsy_button_available);
        return Plain(G_FROGSY_DEFAULT);
    }
    const Dialogue_Group_Id group = by_visit[visits - 1];
    // An already shown visit line falls back to the default without opening the button.
    if (Shown(group)) return Plain(G_FROGSY_DEFAULT);
    // Unlike Mark it sets no flag; the frogsy_gift end and tag carry what the gift does.
    Dialogue dialogue = Make(group);
    dialogue.news = true;
    dialogue.end = Dialogue_End::frogsy_gift;
    dialogue.tags = Dialogue_Tags::frogsy_gift;
    return dialogue;
}

Dialogue Selection::Taxman_Talk() const {
    const Level_Persistent_Status boss_5 = Find_Level_Persistent_Status(persistent, Level_Id{Seq::boss_5, 0});
    if (boss_5.visit_count >= 1) {
        if (Shown(G_TAXMAN_DONE)) {
            Set_Now(&Game_Statistics::taxman_button_available);
            return Plain(G_TAXMAN_DONE_REPEAT);
        }
        return Taxman(G_TAXMAN_DONE, G_TAXMAN_DONE, 0);
    }
    if (statistics.taxman_button_available) return Plain(G_TAXMAN_DEFAULT);
    if (!Shown(G_TAXMAN_INTRO)) return Taxman(G_TAXMAN_INTRO, G_TAXMAN_INTRO, 0);
    if (statistics.current_loot < master.taxman_minimum_loot) return Taxman(G_TAXMAN_TAX_FAIL, DIALOGUE_GROUP_NONE, 0);
    // The tax is truncated; with 150 loot and a factor of 0.2 it is 30.
    const int32_t amount = int32_t(float(statistics.current_loot) * master.taxman_tax_factor);
    if (!Shown(G_TAXMAN_TAX_OK_1)) return Taxman(G_TAXMAN_TAX_OK_1, G_TAXMAN_TAX_OK_1, amount);
    if (!Shown(G_TAXMAN_TAX_OK_2)) return Taxman(G_TAXMAN_TAX_OK_2, G_TAXMAN_TAX_OK_2, amount);
    // Once OK_3 has been shown, every later payment uses the repeat line with no flag.
    if (Shown(G_TAXMAN_TAX_OK_3)) return Taxman(G_TAXMAN_TAX_OK_REPEAT, DIALOGUE_GROUP_NONE, amount);
    return Taxman(G_TAXMAN_TAX_OK_3, G_TAXMAN_TAX_OK_3, amount);
}

// Counts the rewards already given, then offers the first completed entry that has no reward yet.
// With 0 given it pays 1 banana with ONE_DONE, with 1 to 7 given it pays 1 with MORE_DONE, and
// from 8 on it pays 2 with ALL_DONE; with 3 given and entry 5 pending, the result is MORE_DONE, 1,
// 5.
Dialogue Selection::Weaponsmith() const {
    if (!Shown(G_WEAPONSMITH_INTRO)) return Mark(G_WEAPONSMITH_INTRO);
    const Weaponsmith_Reward_List list = Build_Weaponsmith_Reward_List(persistent);
    int32_t rewarded = 0;
    for (int32_t i = 0; i < list.count; ++i)
        if (list.entries[i].reward_given) ++rewarded;
    for (int32_t i = 0; i < list.count; ++i) {
        if (!list.entries[i].completed || list.entries[i].reward_given) continue;
        if (rewarded == 0) return Reward(G_WEAPONSMITH_ONE_DONE, 1, i);
        if (rewarded < 8) return Reward(G_WEAPONSMITH_MORE_DONE, 1, i);
        return Reward(G_WEAPONSMITH_ALL_DONE, 2, i);
    }
    // Once every reward has been given, the unlock line is said once and the default afterwards.
    if (Are_All_Weaponsmith_Rewards_Given(persistent))
        return Mark_Unless_Shown(G_WEAPONSMITH_ALL_DONE_UNLOCK, G_WEAPONSMITH_DEFAULT);
    return Plain(G_WEAPONSMITH_DEFAULT);
}

}  // namespace

// The fresh status is built and initialised once, on the first call; function-local static
// initialisation runs only once even across threads.
Dialogue Select_Dialogue(const Dialogue_Context& context) {
    static const Game_Results_Persistent_Status* const fresh = [] {
        static Game_Results_Persistent_Status status;
        Game_Results_Persistent_Status::Init(status);
        return &status;
    }();
    static const Master_Game_Config default_master;
    const Game_Results_Persistent_Status& persistent = context.persistent ? *context.persistent : *fresh;
    const Game_Statistics& statistics = context.statistics ? *context.statistics : persistent.game_statistics;
    const Master_Game_Config& master = context.master ? *context.master : default_master;
    // Binds references only; statistics can be the save's own when the context has none.
    const Selection selection{context, statistics, persistent, master, context.level};
    switch (context.storyteller) {
    case Storyteller_Config_Id::story_meta_god: return selection.Meta_God();
    case Storyteller_Config_Id::story_moolama: return selection.Moolama();
    case Storyteller_Config_Id::story_shady_bird: return selection.Shady_Bird();
    case Storyteller_Config_Id::story_frogsy: return selection.Frogsy();
    case Storyteller_Config_Id::story_taxman: return selection.Taxman_Talk();
    case Storyteller_Config_Id::story_weaponsmith: return selection.Weaponsmith();
    default: break;
    }
    // An unknown storyteller gets a default dialogue that carries only the context.
    Dialogue empty;
    empty.context = context;
    return empty;
}
