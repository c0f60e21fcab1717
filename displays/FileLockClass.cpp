/*
 * Polls for the lock instead of blocking on it, so that a wait can end at a deadline, and keeps at
 * most one lock file open per object.
 */
#include "FileLockClass.h"

#include <chrono>
#include <thread>

#include "AtomicFileClass.h"

namespace {

constexpr int32_t PollMilliseconds = 10;

}  // namespace

bool FileLockClass::Acquire(const char* path, int32_t timeoutMilliseconds) {
    Release();
    std::string target;
    if (path == nullptr || !AtomicFileClass::ResolveTarget(path, target) ||
        !Files.OpenLock(GetLockPath(target).c_str(), File))
        return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    while (!Files.TryLock(File)) {
        // Looked at only after a failed try, so a timeout of 0 still makes one attempt.
        if (std::chrono::steady_clock::now() >= deadline) {
            Release();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(PollMilliseconds));
    }
    return true;
}

void FileLockClass::Release() {
    if (File == FileSystemClass::Handle::None) return;
    Files.Close(File);
    File = FileSystemClass::Handle::None;
}
