// Icon glyphs and key names appended to texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/text/text_layout.h"
#include "engine/text/utf8.h"

namespace {

TEST(Text_Tags, Appended_Texts) {
    struct Case {
        const char* name;
        void (*append)(Text_Tag_String&);
        const char* expected;
    };
    // Resource 1 and resource 4 append different glyphs. Resource 9 yields the same bytes as
    // button 5, and button 7 has no glyph, so a literal placeholder is appended. The key-name
    // cases pass a lookup: its "q" comes back upper-cased, and a null lookup yields "?".
    const Case cases[] = {
        {"coin", [](Text_Tag_String& s) { Text_Tag_Coin_Number(25, s); }, "x\xE2\x82\x80" "25"},
        {"resource 1", [](Text_Tag_String& s) { Text_Tag_Resource_Icon(1, s); }, "x\xE2\x82\x84"},
        {"resource 4", [](Text_Tag_String& s) { Text_Tag_Resource_Icon(4, s); }, "x\xE2\x82\x83"},
        {"resource other", [](Text_Tag_String& s) { Text_Tag_Resource_Icon(9, s); }, "x\xE2\x82\x85"},
        {"button 5", [](Text_Tag_String& s) { Text_Tag_Controller_Button(5, s); }, "x\xE2\x82\x85"},
        {"button 7", [](Text_Tag_String& s) { Text_Tag_Controller_Button(7, s); }, "x<UNKNOWN BUTTON>"},
        {"rage", [](Text_Tag_String& s) { Text_Tag_Rage_Icon(s); }, "x\xE2\x82\x86"},
        {"key name upper-cased", [](Text_Tag_String& s) { Text_Tag_Key_Name(60, [](int32_t) { return "q"; }, s); },
         "xQ"},
        {"key without a name", [](Text_Tag_String& s) { Text_Tag_Key_Name(90, nullptr, s); }, "x?"},
    };
    for (const Case& c : cases) {
        // Starting from "x" makes each case prove that the function appends after existing text
        // rather than replacing it.
        Text_Tag_String s("x");
        c.append(s);
        EXPECT_STREQ(s.C_Str(), c.expected) << c.name;
    }
}

TEST(Utf8, Decode_And_Step_Back) {
    // Sequences of one, two, three and four bytes start at offsets 0, 1, 3 and 6, and the
    // terminator sits at offset 10.
    const char* text = "a\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80";
    const char* cursor = text;
    EXPECT_EQ(Utf8_Next(&cursor), 0x61u);
    EXPECT_EQ(Utf8_Next(&cursor), 0xE9u);
    EXPECT_EQ(Utf8_Next(&cursor), 0x4E2Du);
    EXPECT_EQ(Utf8_Next(&cursor), 0x1F600u);
    EXPECT_EQ(Utf8_Next(&cursor), 0u);
    // Stepping back from where decoding stopped must land on offset 6, the start of the four-byte
    // sequence, and then on offset 3.
    Utf8_Step_Back(&cursor, text);
    EXPECT_EQ(cursor, text + 6);
    Utf8_Step_Back(&cursor, text);
    EXPECT_EQ(cursor, text + 3);
    char bytes[4];
    // The encoder returns the byte count and writes no terminator, so the result is compared with
    // an explicit length of 3.
    EXPECT_EQ(Utf8_Encode(0x4E2D, bytes), 3);
    EXPECT_EQ(std::string(bytes, 3), "\xE4\xB8\xAD");
}

}  // namespace
