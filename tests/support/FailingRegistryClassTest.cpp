/*
 * Exercises the failure rules on an in-memory registry. The first test runs the same four writes
 * under different rules and compares their statuses; the second checks that a refused call changes
 * neither the registry nor the count of open keys.
 */
#include "tests/support/FailingRegistryClass.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/displays/DisplayTestRegistry.h"

namespace {

using FailingMemoryRegistry = FailingRegistryClass<DisplayTestRegistry>;
using Handle = RegistryClass::KeyHandle;
using Operation = FailingMemoryRegistry::Operation;

constexpr char kParameters[] = "SYSTEM\\CurrentControlSet\\Enum\\DISPLAY\\DEL1234\\1&2\\Device Parameters";

}  // namespace

TEST(FailingRegistryClass, FailuresMatchByKindCountAndName) {
    struct Case {
        const char* Name;
        FailingMemoryRegistry::Failure Failure;
        std::vector<int32_t> Expected;  // statuses of setting "A", "B", "a", "B"
    };
    // Names match without regard to case, so for "b" the matching writes are the second and the
    // fourth; with Nth 2 only the fourth fails.
    const Case cases[] = {
        {"every set", {.Kind = Operation::SetValue}, {5, 5, 5, 5}},
        {"second set", {.Kind = Operation::SetValue, .Status = 87, .Nth = 2}, {0, 87, 0, 0}},
        {"every set of b", {.Kind = Operation::SetValue, .Name = "b"}, {0, 5, 0, 5}},
        {"second set of b", {.Kind = Operation::SetValue, .Nth = 2, .Name = "B"}, {0, 0, 0, 5}},
        {"another kind", {.Kind = Operation::QueryValue}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FailingMemoryRegistry registry;
        Handle key;
        ASSERT_EQ(registry.CreateKey(kParameters, key), 0);
        registry.Fail(c.Failure);
        std::vector<int32_t> statuses;
        const uint8_t byte = 1;
        for (const char* name : {"A", "B", "a", "B"}) {
            statuses.push_back(registry.SetValue(key, name, RegistryClass::RegBinary, &byte, 1));
        }
        EXPECT_EQ(statuses, c.Expected);
        // Refused calls are counted too.
        EXPECT_EQ(registry.GetCallCount(Operation::SetValue), 4);
        uint32_t type;
        std::vector<uint8_t> data;
        // B is written second and fourth, so it exists when either write got through: with every
        // set refused it is missing, with only the second refused the fourth stores it.
        EXPECT_EQ(registry.GetValue(kParameters, "B", type, data), statuses[1] == 0 || statuses[3] == 0);
        registry.ClearFailures();
        EXPECT_EQ(registry.SetValue(key, "B", RegistryClass::RegBinary, &byte, 1), 0);
        registry.CloseKey(key);
    }
}

TEST(FailingRegistryClass, AFailedOperationDoesNothing) {
    FailingMemoryRegistry registry;
    registry.Put(kParameters, "EDID", RegistryClass::RegBinary, {1, 2});
    registry.Fail({.Kind = Operation::CreateKey, .Name = "SYSTEM\\New"});
    registry.Fail({.Kind = Operation::OpenKey, .Status = 3});
    registry.Fail({.Kind = Operation::DeleteValue});
    // Only the first close is refused; the second one, further down, is this rule's second match
    // and goes through.
    registry.Fail({.Kind = Operation::CloseKey, .Nth = 1});
    registry.Fail({.Kind = Operation::QueryValue, .Status = 234, .Name = "EDID"});

    Handle key;
    // The rule gives no status of its own, so the default 5, access denied, comes back; the
    // lower-case path still matches.
    EXPECT_EQ(registry.CreateKey("system\\new", key), 5);
    EXPECT_FALSE(registry.HasKey("SYSTEM\\New"));
    EXPECT_EQ(registry.OpenKey(kParameters, RegistryClass::KeyQueryValue, key), 3);
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);

    // The CreateKey rule names another path, so this one is created.
    ASSERT_EQ(registry.CreateKey(kParameters, key), 0);
    EXPECT_EQ(registry.DeleteValue(key, "EDID"), 5);
    uint32_t type;
    std::vector<uint8_t> data;
    EXPECT_TRUE(registry.GetValue(kParameters, "EDID", type, data));
    EXPECT_EQ(registry.CloseKey(key), 5);
    // The refused close left the key open.
    EXPECT_EQ(registry.GetOpenKeyCount(), 1);
    EXPECT_EQ(registry.CloseKey(key), 0);
    EXPECT_EQ(registry.GetOpenKeyCount(), 0);
}
