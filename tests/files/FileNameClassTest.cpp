/*
 * Checks how FileNameClass splits a path into model name and extension, and what a small buffer
 * keeps.
 */
#include "files/FileNameClass.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(FileNameClass, TheModelNameIsTheFileNameWithoutDirectoryAndExtension) {
    struct Case {
        const char* Path;
        const char* ModelName;
        const char* Extension;
    };
    // Only the last dot of the file name counts, so Desk.Left.inf gives Desk.Left, and the dot in
    // out.d belongs to the directory. A drive prefix such as C: is dropped even without a slash.
    const Case cases[] = {
        {"Office.inf", "Office", "inf"}, {"C:\\Users\\me\\Desk.Left.inf", "Desk.Left", "inf"},
        {"C:Desk.inf", "Desk", "inf"},   {"/tmp/out.d/Lab", "Lab", ""},
        {"dir.x/.inf", "", "inf"},       {"", "", ""},
    };
    for (const Case& c : cases) {
        char name[64];
        ASSERT_TRUE(FileNameClass::GetModelName(c.Path, name, sizeof name)) << c.Path;
        EXPECT_STREQ(name, c.ModelName) << c.Path;
        EXPECT_STREQ(FileNameClass::GetExtension(c.Path), c.Extension) << c.Path;
    }
    // Room for three characters and the null; a shortened name still counts as success.
    char small[4];
    ASSERT_TRUE(FileNameClass::GetModelName("Monitor.inf", small, sizeof small));
    EXPECT_STREQ(small, "Mon");
}

}  // namespace
