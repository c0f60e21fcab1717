/*
 * Turns an error number of the C library into a Failure, and a Failure into words for a user, by
 * walking two constant tables. Neither function keeps state, and the texts are literals that the
 * caller must not free.
 */
#include "FileSystemClass.h"

#include <cerrno>

namespace {

using Failure = FileSystemClass::Failure;

struct FailureText {
    Failure Kind;
    const char* Text;
};

// A new Failure needs an entry here, or Describe gives an empty text for it.
constexpr FailureText FailureTexts[] = {
    {Failure::None, ""},
    {Failure::NoSpace, "no space left on the device"},
    {Failure::Quota, "the disk quota is used up"},
    {Failure::SizeLimit, "the file would pass the file size limit"},
    {Failure::NoPermission, "permission denied"},
    {Failure::ReadOnlySystem, "the file system is read-only"},
    {Failure::Missing, "no such file or folder"},
    {Failure::NotRegular, "it is not a regular file"},
    {Failure::ReadOnlyFile, "the file is read-only"},
    {Failure::OwnerNotKept, "its owner and group cannot be given to the new file"},
    {Failure::InputOutput, "an input/output error of the device"},
    {Failure::Other, "the system refused it"},
};

struct ErrorFailure {
    int Error;
    Failure Kind;
};

// ReadOnlyFile and OwnerNotKept have no error number here, so FromErrorNumber does not return
// them.
constexpr ErrorFailure ErrorFailures[] = {
    {ENOSPC, Failure::NoSpace},
#ifdef EDQUOT  // not in every C library
    {EDQUOT, Failure::Quota},
#endif
    {EFBIG, Failure::SizeLimit},      {EACCES, Failure::NoPermission}, {EPERM, Failure::NoPermission},
    {EROFS, Failure::ReadOnlySystem}, {ENOENT, Failure::Missing},      {ENOTDIR, Failure::Missing},
    {EISDIR, Failure::NotRegular},    {EIO, Failure::InputOutput},
};

}  // namespace

FileSystemClass::Failure FileSystemClass::FromErrorNumber(int error) {
    for (const ErrorFailure& entry : ErrorFailures)
        if (entry.Error == error) return entry.Kind;
    // Zero is not in the table, so it gives Other and not None.
    return Failure::Other;
}

const char* FileSystemClass::Describe(Failure failure) {
    for (const FailureText& entry : FailureTexts)
        if (entry.Kind == failure) return entry.Text;
    return "";
}
