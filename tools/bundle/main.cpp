// trainarena_bundle: packs a folder of assets into asset bundles, one per folder that holds
// files, and writes the manifest the game's AssetBundleManager reads.
//
//   trainarena_bundle <source folder> <output folder>
//   trainarena_bundle --resources <source folder> <output folder>

#include <cstdio>
#include <string>
#include <string_view>

#include "engine/assets/BundleWriter.h"
#include "engine/system/Log.h"
#include "resources/ResourceBundleBuilder.h"

namespace {

// The stream is a parameter because requested help goes to stdout with exit code 0, while wrong
// arguments send the same text to stderr with exit code 2.
void PrintUsage(std::FILE* to) {
    std::fputs(
        "usage: trainarena_bundle <source folder> <output folder>\n"
        "       trainarena_bundle --resources <source folder> <output folder>\n"
        "\n"
        "Writes one bundle per folder of the source that holds files, named by its path\n"
        "lower-cased (Data/Common -> data/common, written as data/common.bundle), and the\n"
        "manifest manifest.json into the output folder.\n"
        "\n"
        "With --resources: the resource library's bundles, numbered 1, 2, ... in folder\n"
        "order, as res/<id>.assetbundle, and its manifest res/manifest.bytes.\n",
        to);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        PrintUsage(stdout);
        return 0;
    }
    // argc counts the program name, so 4 means the flag and two folders. This test has to come
    // before the argc != 3 check, which would refuse the resource form. Four arguments with
    // another first word fall through to that refusal.
    if (argc == 4 && std::string_view(argv[1]) == "--resources") {
        engine::Log::SetEchoLevel(engine::LogType::Warning);
        std::string error;
        const auto built = resources::ResourceBundleBuilder::WriteAll(argv[2], argv[3], error);
        // An empty result means the build failed, and the reason is in error; *built may be read
        // only after this check.
        if (!built) {
            std::fprintf(stderr, "trainarena_bundle: %s\n", error.c_str());
            return 1;
        }
        // The size is cast so that it matches %llu whatever integer type the field has.
        for (const auto& bundle : *built)
            std::printf("res/%d.assetbundle (%s): %zu assets, %llu bytes\n", bundle.id,
                        bundle.folder.c_str(), bundle.paths.size(),
                        static_cast<unsigned long long>(bundle.size));
        std::printf("wrote %zu bundles and res/manifest.bytes to %s\n", built->size(), argv[3]);
        return 0;
    }
    // Only the two-folder form is left here. Exit code 2 marks wrong usage, so a calling script
    // can tell it from a failed build, which returns 1.
    if (argc != 3) {
        PrintUsage(stderr);
        return 2;
    }
    engine::Log::SetEchoLevel(engine::LogType::Warning);
    std::string error;
    const auto manifest = engine::BundleWriter::WriteAll(argv[1], argv[2], error);
    // As above, the manifest may be dereferenced only once this test has passed.
    if (!manifest) {
        std::fprintf(stderr, "trainarena_bundle: %s\n", error.c_str());
        return 1;
    }
    for (const auto& bundle : manifest->bundles)
        std::printf("%s: %zu assets, %llu bytes\n", bundle.name.c_str(), bundle.assets.size(),
                    static_cast<unsigned long long>(bundle.size));
    std::printf("wrote %zu bundles and %s to %s\n", manifest->bundles.size(),
                engine::BundleManifest::kFileName, argv[2]);
    return 0;
}
