#include "engine/assets/BundleWriter.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <system_error>

#include "engine/assets/BundleFormat.h"
#include "engine/system/AssetFiles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool Hidden(const fs::path& p) {
    const std::string name = p.filename().string();
    return !name.empty() && name.front() == '.';
}

struct FileEntry {
    std::string name;
    std::string extension;
    fs::path path;
};

// The files of one folder that go into its bundle, sorted by name.
std::optional<std::vector<FileEntry>> ListFiles(const fs::path& folder, std::string& error) {
    std::vector<FileEntry> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || Hidden(it->path()))
            continue;
        files.push_back({it->path().stem().string(), it->path().extension().string(), it->path()});
    }
    if (ec) {
        error = "cannot read folder " + folder.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::sort(files.begin(), files.end(),
              [](const FileEntry& a, const FileEntry& b) { return a.path < b.path; });
    // A sliced sprite is its description "x.json" beside the picture "x.png" it names by
    // path; the description is the asset (as when the sprite is loaded from the folder).
    for (size_t i = 1; i < files.size(); ++i) {
        if (files[i].name == files[i - 1].name && files[i - 1].extension == ".json" &&
            files[i].extension == ".png" &&
            (i + 1 == files.size() || files[i + 1].name != files[i].name))
            files.erase(files.begin() + static_cast<std::ptrdiff_t>(i--));
    }
    for (size_t i = 1; i < files.size(); ++i) {
        if (files[i].name == files[i - 1].name) {
            error = "two files in " + folder.string() + " make the same asset \"" + files[i].name +
                    "\" (" + files[i - 1].path.filename().string() + ", " +
                    files[i].path.filename().string() + ")";
            return std::nullopt;
        }
    }
    return files;
}

}  // namespace

std::optional<std::vector<BundleWriter::FolderBundle>> BundleWriter::FindBundles(
    const fs::path& root, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        error = "source folder " + root.string() + " does not exist";
        return std::nullopt;
    }
    std::vector<FolderBundle> bundles;
    std::map<std::string, std::string> seen;  // bundle name -> folder
    // Folders linked into the root (a test's assets beside the shipped ones) are part of it,
    // named by where they stand under the root, not by where the link points.
    fs::recursive_directory_iterator it(root,
                                        fs::directory_options::skip_permission_denied |
                                            fs::directory_options::follow_directory_symlink,
                                        ec);
    for (fs::recursive_directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_directory(typeError))
            continue;
        if (Hidden(it->path())) {
            it.disable_recursion_pending();
            continue;
        }
        std::string listError;
        auto files = ListFiles(it->path(), listError);
        if (!files) {
            error = listError;
            return std::nullopt;
        }
        if (files->empty())
            continue;
        FolderBundle bundle;
        bundle.folder = it->path();
        bundle.relativeFolder = it->path().lexically_relative(root).generic_string();
        bundle.name = Lower(bundle.relativeFolder);
        if (!IsValidBundleName(bundle.name)) {
            error = "folder \"" + bundle.relativeFolder + "\" cannot name a bundle";
            return std::nullopt;
        }
        if (auto clash = seen.find(bundle.name); clash != seen.end()) {
            error = "folders \"" + clash->second + "\" and \"" + bundle.relativeFolder +
                    "\" would both make the bundle \"" + bundle.name + "\"";
            return std::nullopt;
        }
        seen.emplace(bundle.name, bundle.relativeFolder);
        for (const FileEntry& f : *files)
            bundle.assets.push_back(f.name);
        std::sort(bundle.assets.begin(), bundle.assets.end());
        bundles.push_back(std::move(bundle));
    }
    if (ec) {
        error = "cannot read folder " + root.string() + ": " + ec.message();
        return std::nullopt;
    }
    std::sort(bundles.begin(), bundles.end(),
              [](const FolderBundle& a, const FolderBundle& b) { return a.name < b.name; });
    return bundles;
}

std::optional<std::vector<uint8_t>> BundleWriter::BuildBundle(const fs::path& folder,
                                                              std::string_view bundleName,
                                                              std::string& error) {
    auto files = ListFiles(folder, error);
    if (!files)
        return std::nullopt;
    std::vector<std::vector<uint8_t>> contents;
    contents.reserve(files->size());
    for (const FileEntry& f : *files) {
        auto bytes = ReadBinaryFile(f.path);
        if (!bytes) {
            error = "cannot read " + f.path.string();
            return std::nullopt;
        }
        contents.push_back(std::move(*bytes));
    }
    std::vector<bundleformat::Input> inputs;
    for (size_t i = 0; i < files->size(); ++i)
        inputs.push_back({(*files)[i].name, (*files)[i].extension, contents[i]});
    return bundleformat::Write(bundleName, inputs);
}

std::optional<BundleManifest> BundleWriter::WriteAll(const fs::path& source, const fs::path& output,
                                                     std::string& error) {
    auto bundles = FindBundles(source, error);
    if (!bundles)
        return std::nullopt;
    std::error_code ec;
    const fs::path outputFull = fs::weakly_canonical(output, ec);
    BundleManifest manifest;
    for (const FolderBundle& b : *bundles) {
        // Never pack the output into itself when it lies inside the source.
        const fs::path folderFull = fs::weakly_canonical(b.folder, ec);
        const auto mismatch = std::mismatch(outputFull.begin(), outputFull.end(),
                                            folderFull.begin(), folderFull.end());
        if (!outputFull.empty() && mismatch.first == outputFull.end())
            continue;
        auto bytes = BuildBundle(b.folder, b.name, error);
        if (!bytes)
            return std::nullopt;
        BundleInfo info;
        info.name = b.name;
        info.file = b.name + ".bundle";
        info.size = bytes->size();
        info.crc = bundleformat::Crc32(*bytes);
        info.assets = b.assets;
        if (!WriteFileAtomically(output / info.file, std::span<const uint8_t>(*bytes))) {
            error = "cannot write " + (output / info.file).string();
            return std::nullopt;
        }
        manifest.bundles.push_back(std::move(info));
    }
    if (!WriteFileAtomically(output / BundleManifest::kFileName, manifest.ToJson())) {
        error = "cannot write " + (output / BundleManifest::kFileName).string();
        return std::nullopt;
    }
    return manifest;
}

}  // namespace engine
