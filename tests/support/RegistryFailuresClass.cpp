/*
 * Keeps the list of failure rules and the counters that a failing registry consults on its calls.
 */
#include "RegistryFailuresClass.h"

#include "model/TextCase.h"

namespace {

bool SameName(const char* a, const std::string& b) { return EqualsIgnoringCase(a, b.c_str()); }

}  // namespace

void RegistryFailuresClass::Fail(const Failure& failure) {
    // Matching uses a copy of the name, so the caller's string need not live on.
    Failures.push_back({failure, failure.Name == nullptr, failure.Name == nullptr ? "" : failure.Name, 0});
}

// Call counts and the open key count are kept.
void RegistryFailuresClass::ClearFailures() { Failures.clear(); }

int32_t RegistryFailuresClass::GetCallCount(Operation kind) const { return Calls[static_cast<size_t>(kind)]; }

int32_t RegistryFailuresClass::InjectedStatus(Operation kind, const char* name) {
    Calls[static_cast<size_t>(kind)]++;
    int32_t status = RegistryClass::StatusSuccess;
    for (FailureRule& failure : Failures) {
        if (failure.Rule.Kind != kind || (!failure.AnyName && !SameName(name, failure.Name))) continue;
        // A matching rule counts the call even when an earlier rule has already set the status, so
        // its Nth does not depend on the others; the first rule that fails decides.
        failure.Matched++;
        const bool fails = failure.Rule.Nth == 0 || failure.Rule.Nth == failure.Matched;
        if (fails && status == RegistryClass::StatusSuccess) status = failure.Rule.Status;
    }
    return status;
}

int32_t RegistryFailuresClass::CountOpenKeys(int32_t status, int32_t change) {
    if (status == RegistryClass::StatusSuccess) OpenKeys += change;
    return status;
}
