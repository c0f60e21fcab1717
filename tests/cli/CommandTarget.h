#pragma once

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/displays/DisplayTestRegistry.h"

// The displays of a scenario: their keys in an in-memory registry, and which of them are present.
struct DisplaySeed {
    DisplayTestRegistry Registry;
    std::vector<std::pair<std::string, std::string>> Present;  // device, instance
    std::vector<std::string> Devices;

    void AddDisplay(const std::string& device, const std::string& instance, bool present) {
        Registry.AddDisplay(device, instance, present);
        if (present) Present.push_back({device, instance});
        if (std::find(Devices.begin(), Devices.end(), device) == Devices.end()) Devices.push_back(device);
    }
};

// Where a scenario runs veltrane-cli: on a .reg file (natively) or on the system registry of a
// Wine prefix. Results are read back through regedit files, never through the code under test.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;

    // Makes the seed's displays, with their presence, those the commands see.
    virtual void Seed(const DisplaySeed& seed) = 0;
    // Sets one value of a seeded key behind the commands' back.
    virtual void SetValue(const std::string& path, const char* name, const Bytes& data) = 0;
    // Runs veltrane-cli with the arguments (and the registry file, if any); its exit status, with
    // what it printed on stdout and stderr.
    int Run(const std::vector<std::string>& arguments, std::string* output = nullptr,
            std::string* error = nullptr) {
        return Execute(arguments, output, error);
    }
    // The keys of the seeded devices as they are now.
    virtual DisplayTestRegistry ReadBack() = 0;
    // The path of a file of the test's own that the commands can read or write.
    virtual std::string FilePath(const std::string& name) = 0;

    virtual int Execute(const std::vector<std::string>& arguments, std::string* output,
                        std::string* error) = 0;

    std::string WriteFile(const std::string& name, const Bytes& bytes) {
        const std::string path = FilePath(name);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    Bytes ReadFile(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
};
