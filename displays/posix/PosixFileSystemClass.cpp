#include "PosixFileSystemClass.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>

namespace {

// Why the calling thread's last failed operation failed.
thread_local FileSystemClass::Failure LastFailure = FileSystemClass::Failure::None;

// Notes the failure (by default the one errno names); false, for returning at once.
bool Fail(FileSystemClass::Failure failure = FileSystemClass::FromErrorNumber(errno)) {
    LastFailure = failure;
    return false;
}

int Descriptor(FileSystemClass::Handle file) { return static_cast<int>(file); }

FileSystemClass::Handle ToHandle(int descriptor) { return static_cast<FileSystemClass::Handle>(descriptor); }

// The folder that holds path, for making a rename in it durable.
std::string FolderOf(const char* path) {
    const std::string text = path;
    // "a" gives ".", "/a" gives "/", and "/etc/a" gives "/etc".
    const size_t cut = text.rfind('/');
    if (cut == std::string::npos) return ".";
    return cut == 0 ? "/" : text.substr(0, cut);
}

// Gives the new file the model's owner and group, then its permissions (a change of owner clears
// the set-user-ID and set-group-ID bits).
bool TakeOwnerAndMode(int descriptor, const struct stat& model) {
    struct stat created {};
    if (fstat(descriptor, &created) != 0) return Fail();
    const bool sameOwner = created.st_uid == model.st_uid && created.st_gid == model.st_gid;
    if (!sameOwner && fchown(descriptor, model.st_uid, model.st_gid) != 0)
        return Fail(FileSystemClass::Failure::OwnerNotKept);
    return fchmod(descriptor, model.st_mode & 07777) == 0 || Fail();
}

}  // namespace

PosixFileSystemClass::PosixFileSystemClass() {
    // A write beyond RLIMIT_FSIZE then fails with EFBIG, which is reported, and the signal that
    // would end the process in the middle of a write is not sent.
    std::signal(SIGXFSZ, SIG_IGN);
}

// Defines the base class's function, so the platform file that is linked decides which file system
// callers get.
FileSystemClass& FileSystemClass::GetSystem() {
    static PosixFileSystemClass system;
    return system;
}

FileSystemClass::Created PosixFileSystemClass::CreateNew(const char* path, const char* modelPath,
                                                         Handle& file) {
    file = Handle::None;
    struct stat model {};
    if (modelPath != nullptr && stat(modelPath, &model) != 0) {
        Fail();
        return Created::Failed;
    }
    // Owner-only until the model's owner and permissions are set; a new file takes the default ones.
    const mode_t mode = modelPath != nullptr ? 0600 : 0666;
    const int descriptor = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
    if (descriptor < 0) {
        if (errno == EEXIST) return Created::Taken;
        Fail();
        return Created::Failed;
    }
    if (modelPath != nullptr && !TakeOwnerAndMode(descriptor, model)) {
        const Failure failure = LastFailure;
        close(descriptor);
        unlink(path);
        Fail(failure);
        return Created::Failed;
    }
    file = ToHandle(descriptor);
    return Created::New;
}

bool PosixFileSystemClass::Write(Handle file, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t written = write(Descriptor(file), data, size);
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return Fail();
        if (written == 0) return Fail(Failure::NoSpace);
        data += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool PosixFileSystemClass::Flush(Handle file) { return fsync(Descriptor(file)) == 0 || Fail(); }

bool PosixFileSystemClass::Close(Handle file) { return close(Descriptor(file)) == 0 || Fail(); }

bool PosixFileSystemClass::Rename(const char* from, const char* to) {
    if (rename(from, to) != 0) return Fail();
    // The new name is durable once its folder is; a folder that cannot be synced changes nothing.
    const int folder = open(FolderOf(to).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
    return true;
}

bool PosixFileSystemClass::Remove(const char* path) { return unlink(path) == 0 || Fail(); }

bool PosixFileSystemClass::OpenLock(const char* path, Handle& file) {
    file = Handle::None;
    // O_NONBLOCK, so that a FIFO planted at the name cannot block the open.
    const int descriptor = open(path, O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) return Fail();
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        return Fail(Failure::NotRegular);
    }
    file = ToHandle(descriptor);
    return true;
}

// The lock belongs to the open file, so the handle has to stay open for as long as the lock is
// needed.
bool PosixFileSystemClass::TryLock(Handle file) { return flock(Descriptor(file), LOCK_EX | LOCK_NB) == 0; }

bool PosixFileSystemClass::ReadStandardInput(uint8_t* data, size_t size, size_t& read) {
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, data, size);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return Fail();
        read = static_cast<size_t>(count);
        return true;
    }
}

FileSystemClass::Failure PosixFileSystemClass::GetFailure() const { return LastFailure; }
