#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "displays/LibraryLoaderClass.h"

// A loader of in-process libraries: each offered name resolves its functions through a resolver.
class FakeLibraryLoaderClass : public LibraryLoaderClass {
public:
    using Resolver = LibraryFunction (*)(const char* name);

    void Offer(const std::string& library, Resolver resolver) { Libraries[library] = resolver; }
    // The named function is missing from every library.
    void Hide(const std::string& function) { Hidden.insert(function); }

    void* Load(const char* name) override;
    LibraryFunction Find(void* library, const char* name) override;
    void Unload(void* library) override;

    // Libraries loaded and not unloaded yet.
    int32_t GetLoadedCount() const { return Loaded; }
    // The names asked for, in order.
    const std::vector<std::string>& GetRequests() const { return Requests; }

private:
    std::map<std::string, Resolver> Libraries;
    std::set<std::string> Hidden;
    std::vector<std::string> Requests;
    int32_t Loaded = 0;
};
