#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "displays/RegistryClass.h"

// The failures that a registry test double injects, the calls it has seen of each operation and
// the keys it has open.
class RegistryFailuresClass {
public:
    enum class Operation {
        OpenKey,
        CreateKey,
        EnumerateSubKey,
        QueryValue,
        SetValue,
        DeleteValue,
        DeleteKey,
        CloseKey
    };

    // A matching call fails with Status and does nothing. Nth 0 fails every matching call, n > 0
    // only the n-th one after Fail. Name, when given, matches only calls on that name (without
    // regard to case): the value name, the subkey name of DeleteKey, or the path of OpenKey and
    // CreateKey.
    struct Failure {
        Operation Kind;
        int32_t Status = RegistryClass::StatusAccessDenied;
        int32_t Nth = 0;
        const char* Name = nullptr;
    };

    void Fail(const Failure& failure);
    void ClearFailures();
    int32_t GetCallCount(Operation kind) const;
    // The keys opened or created and not closed yet.
    int32_t GetOpenKeyCount() const { return OpenKeys; }

protected:
    // Counts the call; the status of a failure that applies to it, else 0.
    int32_t InjectedStatus(Operation kind, const char* name);
    // Counts a key opened (change 1) or closed (-1) when status is success; returns status.
    int32_t CountOpenKeys(int32_t status, int32_t change);

private:
    struct FailureRule {
        Failure Rule;
        bool AnyName;
        std::string Name;
        int32_t Matched;
    };

    std::vector<FailureRule> Failures;
    static constexpr size_t OperationCount = static_cast<size_t>(Operation::CloseKey) + 1;
    std::array<int32_t, OperationCount> Calls{};
    int32_t OpenKeys = 0;
};
