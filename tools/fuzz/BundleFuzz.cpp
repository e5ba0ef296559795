// Coverage-guided target of the asset bundle reader and the bundle manifest reader (patch
// bundles and their manifest are downloaded). The first byte picks the mode:
//   0  the rest is a bundle file;
//   1  the rest is a bundle's entries, which the target writes into a bundle with valid
//      checksums before reading it, so the mutations reach the entries' readers (texts,
//      data assets, sprite descriptions, pictures). Entries are separated by a line "--"; each
//      starts with a line naming it ("Level.json", "icon.png");
//   2  the rest is a manifest.
// A bad bundle or manifest is refused with a logged message, never an exception.

#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"
#include "engine/assets/BundleManifest.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/EngineSetup.h"

namespace {

struct FramedEntry {
    std::string name;
    std::string extension;
    std::string_view data;
};

std::vector<FramedEntry> SplitEntries(std::string_view text) {
    std::vector<FramedEntry> entries;
    constexpr std::string_view separator = "\n--\n";
    while (!text.empty()) {
        const std::size_t end = text.find(separator);
        const auto [head, body] = fuzz::SplitFirstLine(text.substr(0, end));
        const std::size_t dot = head.rfind('.');
        FramedEntry& entry = entries.emplace_back();
        entry.name = std::string(head.substr(0, dot));
        entry.extension = dot == std::string_view::npos ? "" : std::string(head.substr(dot));
        entry.data = body;
        text = end == std::string_view::npos ? std::string_view{}
                                             : text.substr(end + separator.size());
    }
    return entries;
}

std::vector<std::uint8_t> WrittenBundle(std::string_view text) {
    const std::vector<FramedEntry> framed = SplitEntries(text);
    std::vector<engine::bundleformat::Input> inputs;
    for (const FramedEntry& entry : framed)
        inputs.push_back({entry.name, entry.extension,
                          std::span(reinterpret_cast<const std::uint8_t*>(entry.data.data()),
                                    entry.data.size())});
    return engine::bundleformat::Write("fuzz/bundle", inputs);
}

void ReadBundle(std::vector<std::uint8_t> bytes) {
    engine::AssetBundle* bundle = engine::AssetBundle::LoadFromMemory(std::move(bytes), "fuzz");
    if (!bundle)
        return;
    for (const std::string& name : bundle->AssetNames())
        for (engine::AssetKind kind :
             {engine::AssetKind::Text, engine::AssetKind::Sprite, engine::AssetKind::Data})
            bundle->LoadAsset(name, kind);
    bundle->Unload(true);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Quiet();
    engine::SetUpEngine();
    engine::Engine::Get();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest = fuzz::Text(data + 1, size - 1);
    try {
        switch (data[0] % 3) {
            case 0:
                ReadBundle(std::vector<std::uint8_t>(data + 1, data + size));
                break;
            case 1:
                ReadBundle(WrittenBundle(rest));
                break;
            default: {
                std::string error;
                engine::BundleManifest::Parse(rest, error);
                break;
            }
        }
    } catch (const std::exception& e) {
        fuzz::Unexpected("The bundle reader", e);
    }
    return 0;
}
