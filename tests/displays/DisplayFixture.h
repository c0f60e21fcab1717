#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "displays/DiagnosticLogClass.h"
#include "displays/DisplayClass.h"
#include "files/EDIDFilesClass.h"
#include "tests/displays/DisplayTestRegistry.h"
#include "tests/displays/ScratchFile.h"
#include "tests/displays/TestEDID.h"
#include "tests/support/FailingRegistryClass.h"

// A registry of test displays whose calls can be made to fail.
using TestRegistry = FailingRegistryClass<DisplayTestRegistry>;

// A registry of test displays and a diagnostic log of the test's own.
class DisplayFixture : public ::testing::Test {
protected:
    static constexpr const char* Device = "ABC1234";
    static constexpr const char* Instance = "1&inst";

    static std::string TestName() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }

    // A display opened and finished loading, or nullptr when it does not open.
    std::unique_ptr<DisplayClass> Load(const char* device = Device, const char* instance = Instance) {
        auto display = std::make_unique<DisplayClass>(Registry, Log, EDIDFiles);
        if (!display->Open(device, instance)) return nullptr;
        display->FinishLoading();
        return display;
    }

    // A present display ABC1234\1&inst whose "EDID" value is edid, loaded.
    std::unique_ptr<DisplayClass> LoadWithEDID(const Bytes& edid, bool present = true) {
        Registry.AddDisplay(Device, Instance, present);
        Registry.PutEDID(Device, Instance, edid);
        return Load();
    }

    TestRegistry Registry;
    ScratchFile LogFile{TestName() + ".log"};
    DiagnosticLogClass Log{LogFile.GetPath()};
};
