// Writes the seed inputs of the fuzz targets, cut out of the EDID corpus, into one folder per target:
//     FuzzSeeds CORPUS_DIR OUT_DIR
// Each target's folder is made even when the corpus is absent. Files are named by a hash of their
// bytes, so a block seen in many EDIDs is written once.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "RegistryInput.h"
#include "displays/RegistryFileClass.h"
#include "files/DefaultDisplayClass.h"
#include "files/FileWriterClass.h"
#include "model/CEADataListClass.h"
#include "model/DIDDataListClass.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

struct KindTarget {
    int32_t Kind;
    const char* Target;
};

// The item targets, by the kind of data block that seeds them.
constexpr KindTarget CEAKindTargets[] = {
    {CEADataListClass::AudioFormats, "AudioFormatListFuzzer"},
    {CEADataListClass::TVResolutions, "TVResolutionListFuzzer"},
    {CEADataListClass::YCbCr420Resolutions, "TVResolutionListFuzzer"},
    {CEADataListClass::HDMISupport, "HDMISupportFuzzer"},
    {CEADataListClass::HDMI2Support, "HDMI2SupportFuzzer"},
    {CEADataListClass::FreeSyncRange, "FreeSyncRangeFuzzer"},
    {CEADataListClass::SpeakerSetup, "SpeakerSetupFuzzer"},
    {CEADataListClass::VideoCapability, "VideoCapabilityFuzzer"},
    {CEADataListClass::Colorimetry, "ColorimetryFuzzer"},
    {CEADataListClass::HDRStaticMetadata, "HDRStaticMetadataFuzzer"},
};
constexpr KindTarget DIDKindTargets[] = {
    {DIDDataListClass::TiledDisplayTopology, "TiledDisplayTopologyFuzzer"},
};
constexpr const char* CEACollectionTarget = "CEADataListFuzzer";
constexpr const char* DIDCollectionTarget = "DIDDataListFuzzer";
constexpr const char* ExtensionBlockTarget = "ExtensionBlockFuzzer";
constexpr const char* DisplayRegistryTarget = "DisplayRegistryFuzzer";
constexpr const char* RegistryFileTarget = "RegistryFileFuzzer";
constexpr const char* DisplayImportTarget = "DisplayImportFuzzer";
constexpr const char* CheckerTarget = "EDIDCheckerFuzzer";
constexpr const char* WholeEDIDTargets[] = {ExtensionBlockTarget, DisplayRegistryTarget, RegistryFileTarget,
                                            DisplayImportTarget, CheckerTarget};

// Files are large inputs, slow to import and with a syntax that hardly depends on the EDID: one in
// this many EDIDs seeds the import as it stands, and one in FileStride in every export format and
// as registry files.
constexpr size_t RawFileStride = 20;
constexpr size_t FileStride = 50;

class SeedWriter {
public:
    // Starts from empty folders, so that no seed of an earlier run stays.
    explicit SeedWriter(fs::path out) : Out(std::move(out)) {
        fs::remove_all(Out);
        for (const KindTarget& k : CEAKindTargets) fs::create_directories(Out / k.Target);
        for (const KindTarget& k : DIDKindTargets) fs::create_directories(Out / k.Target);
        for (const char* target : {CEACollectionTarget, DIDCollectionTarget})
            fs::create_directories(Out / target);
        for (const char* target : WholeEDIDTargets) fs::create_directories(Out / target);
    }

    void Write(const char* target, const uint8_t* data, size_t size) {
        uint64_t hash = 14695981039346656037u;  // FNV-1a
        for (size_t i = 0; i < size; i++) hash = (hash ^ data[i]) * 1099511628211u;
        char name[17];
        snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
        const fs::path path = Out / target / name;
        if (!Written.insert(path.string()).second) return;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    void Write(const char* target, const Bytes& bytes) { Write(target, bytes.data(), bytes.size()); }
    // The file at path, which is then removed.
    void Move(const char* target, const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        Write(target, Bytes(std::istreambuf_iterator<char>(in), {}));
        fs::remove(path);
    }
    fs::path Scratch() const { return Out / "scratch"; }

    // Each item of the list whose kind seeds an item target.
    template <typename List, size_t N>
    void WriteItems(const List& list, const KindTarget (&targets)[N]) {
        for (int32_t i = 0; i < list.GetCount(); i++)
            for (const KindTarget& k : targets)
                if (list.GetItemKind(i) == k.Kind)
                    Write(k.Target, list.GetData() + i * list.GetItemSlotSize(), list.GetItemSize(i));
    }

    size_t GetCount() const { return Written.size(); }

private:
    fs::path Out;
    std::set<std::string> Written;
};

void WriteBlockSeeds(const Bytes& edid, SeedWriter& seeds) {
    for (size_t offset = 128; offset + 128 <= edid.size(); offset += 128) {
        const uint8_t* block = edid.data() + offset;
        seeds.Write(ExtensionBlockTarget, block, 128);
        if (block[0] == 0x02 && block[2] >= 4) {
            const int32_t size = std::min(block[2] - 4, 123);
            seeds.Write(CEACollectionTarget, block + 4, static_cast<size_t>(size));
            CEADataListClass list;
            list.DecodeCollection(block + 4, size);
            seeds.WriteItems(list, CEAKindTargets);
        } else if (block[0] == 0x70) {
            const int32_t size = std::min<int32_t>(block[2], 121);
            seeds.Write(DIDCollectionTarget, block + 5, static_cast<size_t>(size));
            DIDDataListClass list;
            list.DecodeCollection(block + 5, size);
            seeds.WriteItems(list, DIDKindTargets);
        }
    }
}

// The EDID as a present display's "EDID" value, and its blocks as the override values.
RegistryInput DisplayValues(const Bytes& edid) {
    RegistryInput input;
    input.Present = true;
    input.Values[0] = edid;
    for (size_t k = 0; k < 4 && (k + 1) * 128 <= edid.size(); k++)
        input.Values[1 + k].emplace(edid.begin() + k * 128, edid.begin() + (k + 1) * 128);
    return input;
}

// The display's keys as a .reg file, with a deleted key and value and a dword for the syntax.
RegistryFileClass DisplayFile(const RegistryInput& input) {
    RegistryFileClass file;
    constexpr char Description[] = "Monitor;Seed monitor";
    file.AddSection({input.InstancePath(),
                     false,
                     {{"DeviceDesc", false, RegistryClass::RegSz,
                       Bytes(Description, Description + sizeof Description)}}});
    file.AddSection(
        {input.ParametersPath(), false, {{"EDID", false, RegistryClass::RegBinary, *input.Values[0]}}});
    RegistryFileClass::Section override{input.OverridePath(), false, {}};
    for (int32_t k = 1; k < RegistryInput::ValueCount; k++)
        if (input.Values[k])
            override.Values.push_back(
                {RegistryInput::Names[k], false, RegistryClass::RegBinary, *input.Values[k]});
    override.Values.push_back({"VLT_Extensions", false, 4, {1, 0, 0, 0}});
    override.Values.push_back({"VLT_Name", true, 0, {}});
    file.AddSection(override);
    file.AddSection({input.InstancePath() + "\\Control", true, {}});
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: FuzzSeeds CORPUS_DIR OUT_DIR\n");
        return 2;
    }
    SeedWriter seeds(argv[2]);
    std::error_code error;
    const fs::path folder = fs::path(argv[1]) / "edid";
    std::vector<fs::path> paths;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().extension() == ".bin") paths.push_back(entry.path());
    std::sort(paths.begin(), paths.end());
    for (size_t i = 0; i < paths.size(); i++) {
        std::ifstream in(paths[i], std::ios::binary);
        const Bytes edid(std::istreambuf_iterator<char>(in), {});
        WriteBlockSeeds(edid, seeds);
        const RegistryInput input = DisplayValues(edid);
        seeds.Write(DisplayRegistryTarget, input.Format());
        seeds.Write(CheckerTarget, edid);
        if (i % RawFileStride == 0) seeds.Write(DisplayImportTarget, edid);
        if (i % FileStride != 0) continue;
        for (const auto format : {RegistryFileClass::Format::Unicode, RegistryFileClass::Format::Ansi}) {
            Bytes file;
            if (DisplayFile(input).Write(format, file)) seeds.Write(RegistryFileTarget, file);
        }
        DefaultDisplayClass display;
        if (!display.GetDisplay().Import(paths[i].c_str(), true)) continue;
        for (int32_t format = FileWriterClass::DatFormat; format <= FileWriterClass::TxtFormat; format++) {
            if (display.GetDisplay().Export(seeds.Scratch().c_str(), format, "Seed monitor"))
                seeds.Move(DisplayImportTarget, seeds.Scratch());
        }
    }
    if (paths.empty())
        printf("EDID corpus not found at %s: the fuzz targets start without seeds\n", folder.c_str());
    else
        printf("%zu seed inputs from %zu EDIDs written to %s\n", seeds.GetCount(), paths.size(), argv[2]);
    return 0;
}
