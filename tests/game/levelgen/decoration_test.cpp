// Decoration: weighted picks from a look's entity lists.
#include <gtest/gtest.h>

#include "engine/core/random.h"
#include "game/levelgen/decoration.h"
#include "game/schema/enums_entity_type.h"

#include <map>
#include <vector>

namespace {

Fixed_Array<Level_Look_Config_Entity_Probability, 8> List(std::vector<Level_Look_Config_Entity_Probability> entries) {
    Fixed_Array<Level_Look_Config_Entity_Probability, 8> list;
    for (const auto& e : entries) list.Push(e);
    return list;
}

}  // namespace

TEST(Weighted_Entity_List, Picks_Follow_The_Weights) {
    const Weighted_Entity_List list(
        List({{Entity_Type::et_rock, 8.0f}, {Entity_Type::et_bush, 8.0f}, {Entity_Type::et_mushroom, 4.0f}}));
    Random_Generator stream(17u);
    std::map<int32_t, int32_t> counts;
    for (int i = 0; i < 20000; ++i) ++counts[list.Pick(stream)];
    EXPECT_EQ(counts.size(), size_t(3));
    EXPECT_NEAR(counts[Entity_Type::et_rock], 8000, 400);
    EXPECT_NEAR(counts[Entity_Type::et_bush], 8000, 400);
    EXPECT_NEAR(counts[Entity_Type::et_mushroom], 4000, 300);
}

TEST(Weighted_Entity_List, Lists_That_Cannot_Pick_Pick_Nothing_But_Still_Draw) {
    struct Case {
        const char* name;
        std::vector<Level_Look_Config_Entity_Probability> entries;
        std::vector<int32_t> allowed;
    };
    const Case CASES[] = {
        {"an empty list", {}, {-1}},
        {"weights that sum to zero", {{Entity_Type::et_rock, 0.0f}, {Entity_Type::et_bush, 0.0f}}, {-1}},
        {"negative weights count as zero", {{Entity_Type::et_rock, -5.0f}, {Entity_Type::et_bush, 1.0f}}, {Entity_Type::et_bush}},
        {"a single entry is always taken", {{Entity_Type::et_grave, 0.25f}}, {Entity_Type::et_grave}},
        {"an entry of weight zero is never taken", {{Entity_Type::et_rock, 0.0f}, {Entity_Type::et_bones, 2.0f}},
         {Entity_Type::et_bones}},
    };
    for (const Case& c : CASES) {
        const Weighted_Entity_List list(List(c.entries));
        Random_Generator stream(5u), reference(5u);
        for (int i = 0; i < 500; ++i) {
            const int32_t kind = list.Pick(stream);
            reference.Next();
            ASSERT_NE(std::find(c.allowed.begin(), c.allowed.end(), kind), c.allowed.end()) << c.name << " picked " << kind;
        }
        EXPECT_EQ(stream.state, reference.state) << c.name << ": one draw per pick";
    }
}
