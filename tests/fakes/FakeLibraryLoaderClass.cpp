/*
 * Serves libraries from a map of resolvers, recording each request and counting loads against
 * unloads.
 */
#include "tests/fakes/FakeLibraryLoaderClass.h"

void* FakeLibraryLoaderClass::Load(const char* name) {
    Requests.push_back(name);
    auto library = Libraries.find(name);
    if (library == Libraries.end()) return nullptr;
    Loaded++;
    // The handle is the map entry's address, which stays valid as other libraries are offered.
    return &*library;
}

LibraryFunction FakeLibraryLoaderClass::Find(void* library, const char* name) {
    if (library == nullptr || Hidden.count(name) != 0) return nullptr;
    return static_cast<std::pair<const std::string, Resolver>*>(library)->second(name);
}

void FakeLibraryLoaderClass::Unload(void* library) {
    if (library != nullptr) Loaded--;
}
