// Coverage-guided target of the resource library's manifest reader ("res/manifest.bytes"):
// a file reads, or is refused with one logged error and the tables left empty; it never
// throws.
//
// `--write-seeds=DIR` writes the valid manifests it starts from into DIR and exits (how
// corpus/Resources was made).

#include <stdexcept>
#include <vector>

#include "FuzzSupport.h"
#include "ResourceManifests.h"
#include "engine/system/LogCapture.h"

namespace {

std::vector<fuzz::resources::Bytes> Seeds() {
    return fuzz::resources::MakeCorpus();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Quiet();
    fuzz::WriteSeedsIfAsked(*argc, *argv, Seeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::LogCapture log;
    bool read = false;
    try {
        read = resources::ResourceMainfest::ReadMainfest(
            std::vector<std::uint8_t>(data, data + size), "fuzz");
    } catch (const std::exception& e) {
        fuzz::Unexpected("The resource manifest reader", e);
    }
    if (!read && (log.Count(engine::LogType::Error) != 1 || !fuzz::resources::TablesEmpty()))
        fuzz::Unexpected("The resource manifest reader",
                         std::runtime_error("a refused file must log one error and leave the "
                                            "tables empty"));
    return 0;
}
