// The tools' name filter, term by term.
#include "tools/text_filter.h"

#include <gtest/gtest.h>

namespace {

TEST(Text_Filter, A_Name_Passes_With_An_Included_Term_And_No_Excluded_One) {
    struct Case {
        const char* filter;
        const char* name;
        bool passes;
    };
    const Case cases[] = {
        {"witch", "units__witch__shoot_distance", true},
        {"WITCH", "units__witch__shoot_distance", true},  // case is ignored
        {"ogre,witch", "units__witch__shoot_distance", true},
        {"ogre", "units__witch__shoot_distance", false},
        {"witch,-shoot", "units__witch__shoot_distance", false},  // an exclusion wins wherever it stands
        {"-shoot,witch", "units__witch__shoot_distance", false},
        {" witch , -range ", "units__witch__shoot_distance", true},  // blanks around terms
        {"-range", "units__witch__shoot_distance", true},  // only exclusions: everything else
        {"-", "units__witch__shoot_distance", true},       // an empty exclusion is no term
        {",,", "anything", true},
    };
    for (const Case& c : cases) {
        Text_Filter filter;
        filter.Set(c.filter);
        EXPECT_EQ(filter.Passes(c.name), c.passes) << "'" << c.filter << "' on " << c.name;
    }
}

TEST(Text_Filter, Only_A_Filter_With_A_Term_Lists_Anything) {
    struct Case {
        const char* filter;
        bool has_terms;
    };
    const Case cases[] = {{"", false}, {"  ", false}, {",", false}, {"-", false}, {"a", true}, {"-a", true}};
    for (const Case& c : cases) {
        Text_Filter filter;
        filter.Set(c.filter);
        EXPECT_EQ(filter.Has_Terms(), c.has_terms) << "'" << c.filter << "'";
    }
}

}  // namespace
