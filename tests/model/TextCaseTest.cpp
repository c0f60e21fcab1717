/*
 * Checks the ASCII case helpers on single characters, narrow and 16-bit, and on whole texts.
 */
#include "model/TextCase.h"

#include <gtest/gtest.h>

// Only ASCII letters change case: the characters next to them and bytes of other code pages stay.
TEST(TextCase, OnlyASCIILettersChangeCase) {
    struct Case {
        char Character;
        char Upper;
        char Lower;
    };
    // '@' and '[' enclose the capitals, '`' and '{' the small letters, so a range that is one too
    // wide fails.
    const Case cases[] = {
        {'a', 'A', 'a'}, {'z', 'Z', 'z'},    {'A', 'A', 'a'},          {'Z', 'Z', 'z'},
        {'@', '@', '@'}, {'[', '[', '['},    {'`', '`', '`'},          {'{', '{', '{'},
        {'0', '0', '0'}, {'\0', '\0', '\0'}, {'\xE0', '\xE0', '\xE0'}, {'\xC0', '\xC0', '\xC0'},
    };
    for (const Case& c : cases) {
        // Without the unsigned step, 0xE0 would show as -32 where char is signed.
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.Character)));
        EXPECT_EQ(ToUpperCase(c.Character), c.Upper);
        EXPECT_EQ(ToLowerCase(c.Character), c.Lower);
    }
    EXPECT_EQ(ToUpperCase(u'\u00E0'), u'\u00E0');
    EXPECT_EQ(ToUpperCase(u'q'), u'Q');
}

TEST(TextCase, EqualsIgnoringCaseComparesWholeTexts) {
    EXPECT_TRUE(EqualsIgnoringCase("Edid_Override", "EDID_OVERRIDE"));
    EXPECT_TRUE(EqualsIgnoringCase(nullptr, ""));
    EXPECT_FALSE(EqualsIgnoringCase("HKR", "HKRX"));
    EXPECT_FALSE(EqualsIgnoringCase("HKRX", "HKR"));
    // These pairs differ by 0x20 just as letter cases do, so comparing with that bit masked out
    // would wrongly match them.
    EXPECT_FALSE(EqualsIgnoringCase("[", "{"));
    EXPECT_FALSE(EqualsIgnoringCase("\xE0", "\xC0"));
}
