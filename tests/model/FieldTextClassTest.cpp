/*
 * Checks the conversions between field text and integers, both plain and fixed-point, through
 * static calls that share no state. Parsing is judged by its return value, with Blank for text
 * that holds no number. Formatting goes through two helpers that turn a refused call into a marker
 * text, so the tables can compare strings alone.
 */
#include "model/FieldTextClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "model/Blank.h"

namespace {

// The 64 bytes exceed the largest maxLength used here, 40, so any cut comes from maxLength and not
// from this buffer.
std::string Fixed(int64_t value, int32_t maxLength, int32_t decimals) {
    char out[64];
    return FieldTextClass::FormatFixed(value, maxLength, decimals, out, sizeof out) ? out : "(failed)";
}

std::string Int(int32_t value) {
    char out[16];
    return FieldTextClass::FormatInt(value, out, sizeof out) ? out : "(failed)";
}

}  // namespace

TEST(FieldTextClass, ParseIntReadsTheFirstInteger) {
    struct Case {
        const char* Text;
        int32_t Value;
    };
    // A sign counts only when a digit follows it directly, so "- 5" is Blank while "\t-7" gives
    // -7. Values beyond 32 bits stop at the nearest limit instead of wrapping.
    const Case cases[] = {
        {"", Blank},
        {"abc", Blank},
        {"-", Blank},
        {"+", Blank},
        {"- 5", Blank},
        {" 12px", 12},
        {"\t-7", -7},
        {"+42", 42},
        {"0", 0},
        {"1920", 1920},
        {"12 34", 12},
        {"2147483647", 2147483647},
        {"99999999999", 2147483647},
        {"-99999999999", INT32_MIN},
    };
    for (const Case& c : cases) EXPECT_EQ(FieldTextClass::ParseInt(c.Text), c.Value) << '"' << c.Text << '"';
    EXPECT_EQ(FieldTextClass::ParseInt(nullptr), Blank);
}

TEST(FieldTextClass, FormatIntShowsBlankAsEmpty) {
    EXPECT_EQ(Int(1920), "1920");
    EXPECT_EQ(Int(-5), "-5");
    EXPECT_EQ(Int(Blank), "");
    // Three bytes hold two digits and the terminator, so 12345 becomes 12 and the call still
    // succeeds.
    char small[3];
    ASSERT_TRUE(FieldTextClass::FormatInt(12345, small, sizeof small));
    EXPECT_STREQ(small, "12");
    EXPECT_FALSE(FieldTextClass::FormatInt(1, nullptr, 4));
    EXPECT_FALSE(FieldTextClass::FormatInt(1, small, 0));
}

TEST(FieldTextClass, ParseFixedScalesByTheDecimals) {
    struct Case {
        const char* Text;
        int32_t Decimals;
        int64_t Value;
    };
    // Digits past the requested decimals are cut, not rounded: 1.999 with 2 decimals is 199.
    // Negative overflow ends at -INT64_MAX, one above INT64_MIN.
    const Case cases[] = {
        {"59.94", 3, 59940},
        {"60", 3, 60000},
        {"60.", 3, 60000},
        {".5", 3, 500},
        {"59.9401", 3, 59940},
        {"a", 3, Blank},
        {"-1.5", 3, -1500},
        {"", 3, Blank},
        {".", 3, Blank},
        {"-.", 3, Blank},
        {"  +7.25x", 3, 7250},
        {"148.5", 2, 14850},
        {"1.999", 2, 199},
        {"12", 0, 12},
        {"12.9", 0, 12},
        {"-0.001", 3, -1},
        {"99999999999999999999", 3, INT64_MAX},
        {"-99999999999999999999", 0, -INT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FieldTextClass::ParseFixed(c.Text, c.Decimals), c.Value) << '"' << c.Text << '"';
    EXPECT_EQ(FieldTextClass::ParseFixed(nullptr, 3), Blank);
    EXPECT_EQ(FieldTextClass::ParseFixed("1", 19), Blank);
    EXPECT_EQ(FieldTextClass::ParseFixed("1", -1), Blank);
}

TEST(FieldTextClass, FormatFixedCutsToTheFieldLength) {
    struct Case {
        int64_t Value;
        int32_t MaxLength, Decimals;
        const char* Text;
    };
    // The result is the full text cut to MaxLength, less a point left at its end: 100000000 with 3
    // decimals is 100000.000, seven characters of it are "100000." and the point goes.
    const Case cases[] = {
        {59940, 7, 3, "59.940"},   {1000000, 7, 3, "1000.00"}, {Blank, 7, 3, ""},
        {100000, 7, 2, "1000.00"}, {1000000, 7, 2, "10000.0"}, {100000000, 7, 3, "100000"},
        {-1500, 7, 3, "-1.500"},   {5, 7, 3, "0.005"},         {-5, 7, 2, "-0.05"},
        {42, 7, 0, "42"},          {14850, 7, 2, "148.50"},    {INT64_MIN, 40, 3, "-9223372036854775.808"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fixed(c.Value, c.MaxLength, c.Decimals), c.Text) << c.Value;

    char small[4];
    ASSERT_TRUE(FieldTextClass::FormatFixed(59940, 7, 3, small, sizeof small));
    EXPECT_STREQ(small, "59");  // cut to the buffer, and the trailing point with it
    EXPECT_FALSE(FieldTextClass::FormatFixed(1, 7, 3, nullptr, 4));
    EXPECT_FALSE(FieldTextClass::FormatFixed(1, 7, 19, small, sizeof small));
}
