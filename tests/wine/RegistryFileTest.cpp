#include "RegTool.h"
#include "displays/RegistryFileClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/displays/ScratchFile.h"

namespace {

using Format = RegistryFileClass::Format;
using Bytes = std::vector<uint8_t>;

const std::string Key = "Software\\Veltrane Tests";

// Keys and values as reg export lists them: keys in name order, values sorted without regard to case.
RegistryFileClass Sample() {
    Bytes edid(256);
    for (size_t i = 0; i < edid.size(); i++) edid[i] = static_cast<uint8_t>(i * 7);
    const std::string longName(90, 'n');
    RegistryFileClass file;
    file.AddSection({Key, false, {}});
    file.AddSection({Key + "\\Empty", false, {}});
    file.AddSection({Key + "\\Sub Key",
                     false,
                     {{"", false, 1, {'d', 'e', 'f', 0}},
                      {"0", false, 3, Bytes(edid.begin(), edid.begin() + 128)},
                      {"D", false, 4, {0xCD, 0xAB, 0, 0}},
                      {"EDID", false, 3, edid},
                      {longName, false, 3, {1, 2, 3}},
                      {"Q", false, 11, {1, 0, 0, 0, 0, 0, 0, 0}},
                      {"S", false, 1, {'a', '\\', 'b', ' ', '"', 'q', '"', 0}},
                      {"Z", false, 3, {}}}});
    return file;
}

}  // namespace

// Whichever format is imported, reg export writes back exactly the UTF-16 file of the writer.
TEST(RegistryFile, RegExportWritesWhatTheWriterWrites) {
    const RegistryFileClass sample = Sample();
    Bytes expected;
    ASSERT_TRUE(sample.Write(Format::Unicode, expected));
    for (Format format : {Format::Unicode, Format::Ansi}) {
        SCOPED_TRACE(format == Format::Unicode ? "unicode" : "ansi");
        ScratchFile imported("imported.reg");
        ScratchFile exported("exported.reg");
        ASSERT_TRUE(sample.WriteFile(imported.GetPath().c_str(), format));
        ASSERT_EQ(RegTool::Run("import " + imported.GetPath()), 0);
        ASSERT_EQ(RegTool::Run("export \"HKEY_LOCAL_MACHINE\\" + Key + "\" " + exported.GetPath() + " /y"),
                  0);
        RegTool::Run("delete \"HKEY_LOCAL_MACHINE\\" + Key + "\" /f");
        const std::string bytes = exported.Read();
        EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), expected);
        RegistryFileClass again;
        ASSERT_TRUE(again.ReadFile(exported.GetPath().c_str()));
        EXPECT_EQ(again.GetSections(), sample.GetSections());
    }
}
