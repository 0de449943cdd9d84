// The game's configuration file never hands physics or sensors a value they
// cannot use: every collider type is a physics kind, every sensor type becomes
// a category below 32 for every owner, every collider and sensor size is above 0
// (or 0 where the field says "none").
#include "engine/reflection/field_visitor.h"
#include "game/schema/tweak_db.h"
#include "game/sim/physics_kinds.h"
#include "game/sim/sensor_categories.h"
#include "sim_test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Size fields where 0 means "no collider" or "the default size".
const std::set<std::string> SIZES_THAT_MAY_BE_ZERO = {"Prop_Entity_Config.collider_size",
                                                      "Prop_Entity_Config.sensor_size_override"};

// Picks out the float fields the size check applies to. Damage_Sensor_Config.size matches exactly,
// and any other field matches if its name contains collider_size or sensor_size, so
// sensor_size_override counts as well as sensor_size.
bool Is_Size_Field(const std::string& record, const std::string& field) {
    if (record == "Damage_Sensor_Config" && field == "size") return true;
    return field.find("collider_size") != std::string::npos || field.find("sensor_size") != std::string::npos;
}

// Walks every field of one table instance and records a fault text for each collider type, sensor
// type or size that physics or the sensor code could not use. It counts each kind of field it
// checks so the test can tell the walk reached them.
class Physics_Value_Checker final : public Field_Visitor {
public:
    std::string table, instance;
    // Stack of record type names that Begin_Record pushes and End_Record pops, so the back is the
    // innermost record; that name keys Is_Size_Field and SIZES_THAT_MAY_BE_ZERO.
    std::vector<std::string> records;
    std::vector<std::string> faults;
    int collider_types = 0, sensor_types = 0, sizes = 0;

    bool Begin_Record(const Field_Options&, const Type_Descriptor* type, int, const char*, void*) override {
        records.push_back(type->name.C_Str());
        return true;
    }
    bool End_Record(bool) override {
        records.pop_back();
        return true;
    }
    bool Begin_Container(const char*, const Field_Descriptor&, void*) override { return true; }
    void End_Container(bool) override {}
    bool Visit_Value(const Field_Options&, const Type_Descriptor* type, int, const char* name, void* value) override {
        const std::string type_name = type->name.C_Str();
        const std::string record = records.empty() ? "" : records.back();
        // Table, instance, record and field together, so each fault says exactly which value in
        // the configuration is wrong.
        const std::string where = table + " " + instance + " " + record + "." + name;
        if (type_name == "Collider_Type") {
            ++collider_types;
            const int32_t kind = *static_cast<const int32_t*>(value);
            // Valid kinds run from 0 to PHYSICS_KIND_COUNT - 1; reading the raw int32_t means a
            // value outside the enum is still caught.
            if (kind < 0 || kind >= PHYSICS_KIND_COUNT) faults.push_back(where + ": collider type " + std::to_string(kind));
        } else if (type_name == "Sensor_Type::Id") {
            ++sensor_types;
            const Sensor_Type::Id sensor = *static_cast<const Sensor_Type::Id*>(value);
            // A sensor type is resolved per owner, so it must give a category below
            // COLLISION_CATEGORY_COUNT for each of the five owners; the break keeps one bad field
            // to one fault.
            for (const Owner_Type owner : {Owner_Type::player, Owner_Type::enemy, Owner_Type::environment,
                                           Owner_Type::neutral, Owner_Type::none}) {
                if (Sensor_Resolve_Category(owner, sensor) >= COLLISION_CATEGORY_COUNT) {
                    faults.push_back(where + ": sensor type " + std::to_string(int32_t(sensor)));
                    break;
                }
            }
        } else if (type_name == "float" && Is_Size_Field(record, name)) {
            ++sizes;
            const float size = *static_cast<const float*>(value);
            const bool may_be_zero = SIZES_THAT_MAY_BE_ZERO.count(record + "." + name) > 0;
            // NaN, infinite and negative sizes always fail, and 0 fails unless the record and
            // field are listed. For example, Prop_Entity_Config.collider_size = 0 passes, while
            // Damage_Sensor_Config.size = 0 is reported.
            if (!std::isfinite(size) || size < 0.0f || (size == 0.0f && !may_be_zero))
                faults.push_back(where + ": size " + std::to_string(size));
        }
        return true;
    }
};

TEST(Physics_Sensor_Data, TheConfigurationGivesKindsCategoriesAndSizesPhysicsCanUse) {
    std::ifstream in(std::string(HM_SOURCE_DIR_PATH) + "/data/master.tweak.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    const Test_Tweak_DB tweaks(text.str().c_str());
    const Tweak_DB& db = *tweaks.db;

    Physics_Value_Checker checker;
    for (int32_t table = 0; table < db.table_count; ++table) {
        const Type_Descriptor* type = db.Table_Type(table);
        // Tables with no type descriptor cannot be walked field by field, so they are skipped.
        if (!type) continue;
        for (int32_t id = 0; id < int32_t(db.tables[table].size()); ++id) {
            // Set before each visit so that fault texts name the table and instance being walked.
            checker.table = type->name.C_Str();
            checker.instance = db.tables[table][size_t(id)].name;
            Visit_Type_Fields(checker, Field_Options(), type, checker.instance.c_str(), db.Find_Instance(table, id));
        }
    }
    // One failure per fault, so a single run lists every bad value instead of stopping at the
    // first.
    for (const std::string& fault : checker.faults) ADD_FAILURE() << fault;
    // The walk reached the fields it is about.
    EXPECT_GE(checker.collider_types, 38) << "one per unit kind at least";
    // Without a floor on these counts, a walk that matched no type names would find no faults and
    // pass.
    EXPECT_GT(checker.sensor_types, 38);
    EXPECT_GT(checker.sizes, 38);
}

}  // namespace
