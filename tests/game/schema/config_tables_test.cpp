/*
 * Checks the configuration id tables and enumerations. CONFIG_TABLES must be sorted by type name
 * with ids equal to their place, and the Tweak_DB loader must take the tables in that order.
 * Accessors answer ids outside a table with a default record and one log line per table. The
 * config enums must register in a fixed order, map names to values and values back, and keep the
 * name hashes within each enumeration distinct. Log_Capture collects what is logged while it
 * lives, so tests count lines by their text.
 */
#include "engine/reflection/engine_data_types.h"
#include "engine/reflection/type_registry.h"
#include "game/schema/config_id_tables.h"
#include "game/schema/config_ids.h"
#include "game/schema/config_registration.h"
#include "game/schema/tweak_db.h"
#include "game/schema/config_types_levels.h"
#include "game/schema/config_types_units.h"
#include "game/schema/value_enums.h"
#include "support/log_capture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Types are looked up by the Djb2 hash of their name, and null comes back when none is registered.
const Type_Descriptor* Find(const Type_Registry& r, const char* name) { return r.Find_Type(Djb2_Hash(name)); }

TEST(Config_Tables, AreInByteOrderOfTheTypeNamesWithDenseIds) {
    int total = 0, singles = 0;
    for (int k = 0; k < CONFIG_TABLE_COUNT; ++k) {
        const Config_Table_Info& t = CONFIG_TABLES[k];
        if (k > 0) {
            // A strictly increasing strcmp means byte order with no repeated type name.
            EXPECT_LT(strcmp(CONFIG_TABLES[k - 1].type_name, t.type_name), 0) << t.type_name;
        }
        EXPECT_EQ(std::string(t.type_name) + "_Id", t.id_enum_name);
        // Dense ids: entry i holds id i, so an id indexes its table directly.
        for (int32_t i = 0; i < t.count; ++i) EXPECT_EQ(t.entries[i].id, i) << t.type_name;
        total += t.count;
        singles += t.count == 1;
    }
    // Together with the count of single-instance tables, this total pins the table contents;
    // adding or removing an instance shows here.
    EXPECT_EQ(total, 1470);
    EXPECT_EQ(singles, 22);

    const struct {
        Config_Table_Index index;
        int expected;
    } places[] = {{CONFIG_TABLE_Level_Sequence_Config, 44}, {CONFIG_TABLE_World_Config, 83},
                  {CONFIG_TABLE_Health_Bar_Config, 36}, {CONFIG_TABLE_HUD_Simple_Text_Config, 35},
                  {CONFIG_TABLE_Ambient_Lighting_Config, 0}};
    for (const auto& p : places) EXPECT_EQ(int(p.index), p.expected);
    const Config_Table_Info& sequences = CONFIG_TABLES[CONFIG_TABLE_Level_Sequence_Config];
    EXPECT_STREQ(sequences.entries[0].name, "quest_tutorial_1");
    EXPECT_STREQ(sequences.entries[42].name, "debug");
}

TEST(Config_Tables, IdChecksAcceptExactlyTheInstances) {
    // Level_Sequence_Config has entries 0 to 42, so 43 and -1 must both fail. Hero_Config has only
    // hero_bear, so 1 and NONE fail.
    EXPECT_TRUE(Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(0)));
    EXPECT_TRUE(Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(42)));
    EXPECT_FALSE(Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(43)));
    EXPECT_FALSE(Is_Valid_Level_Sequence_Config_Id(Level_Sequence_Config_Id(-1)));
    EXPECT_TRUE(Is_Valid_Hero_Config_Id(Hero_Config_Id::hero_bear));
    EXPECT_FALSE(Is_Valid_Hero_Config_Id(Hero_Config_Id(1)));
    EXPECT_FALSE(Is_Valid_Hero_Config_Id(Hero_Config_Id::NONE));
    EXPECT_TRUE(Is_Valid_World_Config_Id(World_Config_Id::weaponsmith_challenge));
}

TEST(Config_Tables, LoaderGetsTheTablesInOrder) {
    auto loader = Create_Tweak_DB_Loader();
    // The log capture also keeps those missing-type lines from showing.
    Log_Capture log;  // a loader without types: every table is named as missing
    Register_Config_Id_Tables(*loader);
    ASSERT_EQ(loader->Id_Table_Count(), CONFIG_TABLE_COUNT);
    for (int k = 0; k < CONFIG_TABLE_COUNT; ++k) {
        EXPECT_EQ(loader->Id_Table(k).type_hash, Djb2_Hash(CONFIG_TABLES[k].type_name));
        // This compares pointers: the loader keeps the generated entry arrays themselves.
        EXPECT_EQ(loader->Id_Table(k).entries, CONFIG_TABLES[k].entries);
        EXPECT_EQ(loader->Id_Table(k).count, CONFIG_TABLES[k].count);
    }
}

// An id the table does not hold never reads out of bounds: the accessor logs it
// (once per table) and answers with a record at the type's defaults. That holds
// too when a type's registration went missing, which start-up names in the log.
TEST(Config_Tables, AccessorsAnswerIdsOutsideTheTableWithDefaults) {
    Log_Capture log;
    auto partial = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(partial->Get_Type_Registry());
    // Engine types and enums are registered but no record type, so the registration below fails
    // and names each table once.
    Register_Config_Enums(partial->Get_Type_Registry());  // the records themselves are missing
    EXPECT_FALSE(Register_Config_Id_Tables(*partial));
    EXPECT_EQ(log.Count("Register_Config_Id_Tables: configuration type Unit_Config is not registered"), 1);
    EXPECT_EQ(log.Count("is not registered; all"), CONFIG_TABLE_COUNT);
    // An empty JSON object, given as its two bytes, leaves every table at 0 instances.
    const std::unique_ptr<Tweak_DB> empty = partial->Load("{}", 2, "master.tweak.json");
    const Unit_Config* unit = empty->Get_Unit_Config(Unit_Config_Id::hero_bear);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->full_health, Unit_Config().full_health);
    // Every stray id of one type gets the same default record.
    EXPECT_EQ(empty->Get_Unit_Config(Unit_Config_Id::unit_ghost_berserker), unit);
    // Two stray ids were asked for, yet table 77 is logged just once.
    EXPECT_EQ(log.Count("Tweak_DB: id 0 is no instance of table 77 (Unit_Config, 0 instances)"), 1);
    EXPECT_EQ(log.Count("no instance of table 77"), 1);  // once per table

    auto loader = Create_Tweak_DB_Loader();
    Register_Engine_Data_Types(loader->Get_Type_Registry());
    EXPECT_TRUE(Register_All_Config_Types(loader->Get_Type_Registry()));
    EXPECT_TRUE(Register_Config_Id_Tables(*loader));
    const std::unique_ptr<Tweak_DB> db = loader->Load("{}", 2, "master.tweak.json");
    const World_Config* last = db->Get_World_Config(World_Config_Id::weaponsmith_challenge);
    // weaponsmith_challenge is instance 11, the last of World_Config's 12.
    EXPECT_EQ(last, db->Find_Instance(CONFIG_TABLE_World_Config, 11));
    // NONE, one past the end (12), and a negative id must each get a default record, never a real
    // instance.
    for (const World_Config_Id stray : {World_Config_Id::NONE, World_Config_Id(12), World_Config_Id(-7)}) {
        const World_Config* fallback = db->Get_World_Config(stray);
        ASSERT_NE(fallback, nullptr);
        EXPECT_NE(fallback, last);
    }
    // NONE shows in the log as id -1, and the three strays produce a single line for the table.
    EXPECT_EQ(log.Count("Tweak_DB: id -1 is no instance of table 83 (World_Config, 12 instances)"), 1);
}

// Every type a registration step names must be in the registry afterwards; one
// that could not register (here: a registry already nearly full) is named.
TEST(Config_Enums, ATypeThatDidNotRegisterIsNamedAtStartUp) {
    Log_Capture log;
    Type_Registry registry;
    Register_Engine_Data_Types(registry);
    char name[32];
    // Filler types named by the running count stop 150 slots short of capacity. That leaves room
    // for the first config types, so Entity_Type::Id registers and World_Config, which comes
    // later, does not.
    while (registry.count < TYPE_REGISTRY_CAPACITY - 150) {
        snprintf(name, sizeof name, "Filler_%d", registry.count);
        registry.Register_Type(Hashed_Name(name), 4);
    }
    EXPECT_FALSE(Register_All_Config_Types(registry));
    EXPECT_EQ(log.Count("Register_All_Config_Types: World_Config did not register"), 1);
    EXPECT_EQ(log.Count("Register_All_Config_Types: Entity_Type::Id did not register"), 0);
}

TEST(Config_Enums, RegisterInTheirFixedOrderBeforeAnyRecord) {
    Type_Registry registry;
    Register_Engine_Data_Types(registry);
    const int first = registry.count;
    Register_All_Config_Types(registry);
    int n = 0;
    // run may be null for a step, and such steps add no type, so the position advances only for
    // steps that run.
    const Config_Registration_Step* steps = Config_Enum_Steps(&n);
    ASSERT_EQ(n, 107);
    // The entity kinds come first of all, before the other enumerations.
    ASSERT_STREQ(registry.types[first]->name.C_Str(), "Entity_Type::Id");
    int position = first + 1;
    for (int i = 0; i < n; ++i) {
        if (!steps[i].run) continue;
        ASSERT_LT(position, registry.count);
        EXPECT_STREQ(registry.types[position]->name.C_Str(), steps[i].type_name);
        ++position;
    }
    for (const char* later : {"Particle_Render_Type", "Particle_Spawn_Method", "Area_Damage_Mode"})
        EXPECT_NE(Find(registry, later), nullptr) << later;
    // Particle_Render_Type has no entry for -1.
    EXPECT_EQ(Find(registry, "Particle_Render_Type")->Find_Enum_Entry(-1), nullptr);
}

TEST(Config_Enums, ValuesByNameAndByValue) {
    Type_Registry registry;
    Register_Config_Enums(registry);
    Register_Enum<Particle_Render_Type>(registry);
    struct Case {
        const char* type;
        const char* name;
        int32_t value;
    };
    const Case cases[] = {
        {"Sensor_Type::Id", "st_detector_ENEMY_UNITS_OF_ENEMY_NO_ENV", 13},
        {"Sensor_Type::Id", "st_NONE", 30},
        {"Particle_Emission_Config_Id", "generic_explosion_small_fire", 0},
        {"Particle_Emission_Config_Id", "boss_director_final_death", 226},
        {"Projectile_Beam_Config_Id", "skellington_emperor_beam", 1},
        {"Tiny_Trail_Config_Id", "skellington_emperor_beam", 7},
        {"Weapon_Config_Id", "skellington_emperor_beam", 28},
        {"Weapon_Config_Id", "boss_6_cross_beam", 56},
        {"Unit_Config_Id", "hero_bear", 0},
        {"Weapon_Config_Id", "hero_bear", ENUM_NOT_FOUND},
        {"Wind_Config_Id", "none", ENUM_NOT_FOUND},
        {"Wind_Config_Id", "NONE", -1},
        {"Spine_Assets::Skin_Id", "skin_id_NONE", -1},
        {"Touch_Control_Config::X_Coord_Mode", "xmode_COUNT", 3},
        {"Spawn_Probability", "none", 0},
        {"Unit_Gameplay_Category", "ranged", 2},
    };
    for (const Case& c : cases) {
        const Type_Descriptor* t = Find(registry, c.type);
        ASSERT_NE(t, nullptr) << c.type;
        EXPECT_EQ(t->Enum_Value_From_Name_Hash(Djb2_Hash(c.name)), c.value) << c.type << " " << c.name;
    }
    // Sensor_Type::Id has no entry with value 3.
    EXPECT_EQ(Find(registry, "Sensor_Type::Id")->Find_Enum_Entry(3), nullptr);
    EXPECT_EQ(Find(registry, "Particle_Emission_Config_Id")->Find_Enum_Entry(227), nullptr);
    // Particle_Emission_Config_Id holds values 0 to 226, with -1 stored after them at index 227.
    // Skin_Id stores its -1 at index 37.
    EXPECT_EQ(Find(registry, "Particle_Emission_Config_Id")->Enum_Index_From_Value(-1), 227);
    EXPECT_EQ(Find(registry, "Spine_Assets::Skin_Id")->Enum_Index_From_Value(-1), 37);
    EXPECT_EQ(Find(registry, "Unit_Gameplay_Category")->Find_Enum_Entry(-1), nullptr);
    const Type_Descriptor* hero = Find(registry, "Hero_Config_Id");
    // Hero_Config_Id has exactly two entries: hero_bear, then NONE.
    ASSERT_EQ(hero->enum_values.size(), 2u);
    EXPECT_STREQ(hero->enum_values[0].name.C_Str(), "hero_bear");
    EXPECT_STREQ(hero->enum_values[1].name.C_Str(), "NONE");
    EXPECT_STREQ(Spine_Assets::Skin_Name(Spine_Assets::skin_id_skellington_emperor_shield_visible), "shield_visible");
    EXPECT_STREQ(Spine_Assets::Skin_Name(Spine_Assets::skin_id_weapon_pickup_gun_placeholder), "gun_placeholder");
    // skin_id_NONE has no skin name and gives null.
    EXPECT_EQ(Spine_Assets::Skin_Name(Spine_Assets::skin_id_NONE), nullptr);
}

TEST(Config_Enums, NoTwoNamesOfOneEnumerationShareAHash) {
    Type_Registry registry;
    Register_Config_Enums(registry);
    // Every pair within each registered enumeration is compared. A shared hash would make lookup
    // by name hash ambiguous.
    for (int i = 0; i < registry.count; ++i) {
        const Type_Descriptor* t = registry.types[i];
        for (size_t a = 0; a < t->enum_values.size(); ++a)
            for (size_t b = a + 1; b < t->enum_values.size(); ++b)
                EXPECT_NE(t->enum_values[a].name.hash, t->enum_values[b].name.hash) << t->name.C_Str();
    }
}

}  // namespace
