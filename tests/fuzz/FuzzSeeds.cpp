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

class SeedWriter {
public:
    explicit SeedWriter(fs::path out) : Out(std::move(out)) {
        for (const KindTarget& k : CEAKindTargets) fs::create_directories(Out / k.Target);
        for (const KindTarget& k : DIDKindTargets) fs::create_directories(Out / k.Target);
        fs::create_directories(Out / CEACollectionTarget);
        fs::create_directories(Out / DIDCollectionTarget);
    }

    void Write(const char* target, const uint8_t* data, int32_t size) {
        uint64_t hash = 14695981039346656037u;  // FNV-1a
        for (int32_t i = 0; i < size; i++) hash = (hash ^ data[i]) * 1099511628211u;
        char name[17];
        snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
        const fs::path path = Out / target / name;
        if (!Written.insert(path.string()).second) return;
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    }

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

void WriteSeeds(const Bytes& edid, SeedWriter& seeds) {
    for (size_t offset = 128; offset + 128 <= edid.size(); offset += 128) {
        const uint8_t* block = edid.data() + offset;
        if (block[0] == 0x02 && block[2] >= 4) {
            const int32_t size = std::min(block[2] - 4, 123);
            seeds.Write(CEACollectionTarget, block + 4, size);
            CEADataListClass list;
            list.DecodeCollection(block + 4, size);
            seeds.WriteItems(list, CEAKindTargets);
        } else if (block[0] == 0x70) {
            const int32_t size = std::min<int32_t>(block[2], 121);
            seeds.Write(DIDCollectionTarget, block + 5, size);
            DIDDataListClass list;
            list.DecodeCollection(block + 5, size);
            seeds.WriteItems(list, DIDKindTargets);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        fprintf(stderr, "usage: FuzzSeeds CORPUS_DIR OUT_DIR\n");
        return 2;
    }
    SeedWriter seeds(argv[2]);
    std::error_code error;
    const fs::path edids = fs::path(argv[1]) / "edid";
    for (const auto& entry : fs::directory_iterator(edids, error)) {
        if (entry.path().extension() != ".bin") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        WriteSeeds(Bytes(std::istreambuf_iterator<char>(in), {}), seeds);
    }
    if (seeds.GetCount() == 0)
        printf("EDID corpus not found at %s: the fuzz targets start without seeds\n", edids.c_str());
    else
        printf("%zu seed inputs written to %s\n", seeds.GetCount(), argv[2]);
    return 0;
}
