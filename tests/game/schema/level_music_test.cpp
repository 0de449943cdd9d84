// A level's music: its own override, else its sequence's track, read from a
// configuration database loaded from text.
#include "game/schema/level_music.h"

#include "game/schema/enums_config_ids_level.h"

#include "engine/reflection/engine_data_types.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(Level_Music, Override_Else_Sequence_Track_And_None_For_A_Level_That_Is_Not_There) {
    // Load can resolve names such as boss_1 and the music track values only after the engine types
    // and config types are registered and the id tables are added.
    std::unique_ptr<Tweak_DB_Loader> loader = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    Register_All_Config_Types(loader->Get_Type_Registry());
    Register_Config_Id_Tables(*loader);
    // In boss_1, level 1 overrides with ambient_dark. Level 2's override "COUNT" is expected to
    // fall back to the sequence track, like level 0, which has no override. quest_tutorial_1 has
    // no music_track, so its level gets the sequence default.
    const char* text = R"({"Level_Sequence_Config": {
        "boss_1": {"music_track": "music_boss_level_basic",
                   "levels": [{}, {"music_track_override": "ambient_dark"}, {"music_track_override": "COUNT"}]},
        "quest_tutorial_1": {"levels": [{}]}}})";
    const std::unique_ptr<Tweak_DB> db = loader->Load(text, strlen(text), "master.tweak.json");
    ASSERT_NE(db, nullptr);

    struct Case {
        Level_Sequence_Config_Id sequence;
        int32_t level;
        Music_Track expected;
    };
    // The last five rows name levels outside the loaded data: an index past the end, a negative
    // index, a sequence with no entry, NONE, and an id far beyond the table.
    const Case cases[] = {
        {Level_Sequence_Config_Id::boss_1, 0, Music_Track::music_boss_level_basic},
        {Level_Sequence_Config_Id::boss_1, 1, Music_Track::ambient_dark},
        {Level_Sequence_Config_Id::boss_1, 2, Music_Track::music_boss_level_basic},
        {Level_Sequence_Config_Id::quest_tutorial_1, 0, Music_Track::music_overworld},  // the sequence default
        // Levels the database does not hold.
        {Level_Sequence_Config_Id::boss_1, 3, Music_Track::NONE},
        {Level_Sequence_Config_Id::boss_1, -1, Music_Track::NONE},
        {Level_Sequence_Config_Id::boss_2, 0, Music_Track::NONE},
        {Level_Sequence_Config_Id::NONE, 0, Music_Track::NONE},
        {Level_Sequence_Config_Id(100000), 0, Music_Track::NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sequence) << ":" << c.level);
        // Each case captures its own log, so a message from one lookup cannot satisfy the next.
        // The "no level" message must appear exactly when the result is NONE.
        Log_Capture log;
        EXPECT_EQ(Get_Level_Music_Track(*db, Level_Id{c.sequence, c.level}), c.expected);
        EXPECT_EQ(log.Contains("Get_Level_Music_Track: no level"), c.expected == Music_Track::NONE);
    }
}

}  // namespace
