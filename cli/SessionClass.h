#pragma once

#include <cstdint>
#include <memory>

class ArgumentsClass;
class DisplayClass;

// The displays that list, export, import and delete work on: those of a registry
// (DisplaySessionClass) or, on Linux with --drm, the connectors of the kernel's DRM drivers. Each
// step prints what went wrong and gives the command's exit status: 0, 1 for a failure, 2 for a
// usage error.
class SessionClass {
public:
    // Read: the command only reads; Change: it may save, so that the session holds what it changes
    // (a .reg file's lock) from loading to saving.
    enum class Access { Read, Change };

    virtual ~SessionClass() = default;

    // The session that the options --registry FILE.reg, or --drm [--root DIR] [--live], choose; it
    // prints why and gives nullptr when they do not go together.
    static std::unique_ptr<SessionClass> Open(const ArgumentsClass& arguments, Access access = Access::Read);

    // Loads the displays; at least one must be found.
    virtual int Load() = 0;
    // Prints one line per display, each beginning with its index and the name Find takes.
    virtual int List() const = 0;
    // The display named by its index in the list (from 0) or by its name.
    virtual int Find(const char* name, DisplayClass*& display) = 0;
    // The display that Find gave takes an imported file as its whole EDID, as with --complete.
    virtual bool ImportsWhole() const { return false; }
    // Saves every display and carries the overrides to where they belong.
    virtual int Save() = 0;

protected:
    // The number that text is made of, or -1 when it holds anything but up to nine digits.
    static int32_t ParseIndex(const char* text);
};
