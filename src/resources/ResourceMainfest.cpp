/*
 * Answers which bundle holds a path hash, what state that bundle has and which bundles it depends
 * on, from static tables read out of a binary manifest. ReloadMainfest finds the file and
 * ReadMainfest parses it completely into local lists before it fills any table. A separate table,
 * fed by GetPathHash, remembers the text of paths for resources that are loaded by path. Lookups
 * do not load the manifest themselves, so LoadMainfest has to run first.
 */
#include "resources/ResourceMainfest.h"

#include <charconv>
#include <cstring>
#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/system/AssetFiles.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "resources/BundleManifestFormat.h"
#include "resources/ResourceConfig.h"
#include "resources/ResourceHash.h"
#include "resources/Utf.h"

namespace resources {

bool ResourceMainfest::m_loaded = false;
// Filled by GetPathHash from callers' paths and not from the manifest, which is why ClearTables
// leaves it alone.
std::unordered_map<uint64_t, std::string> ResourceMainfest::m_hashToPath;
std::unordered_map<uint64_t, ResourceMainfest::Data> ResourceMainfest::m_hashToData;
std::unordered_map<int32_t, GameResource::BundleState> ResourceMainfest::m_bundleState;
// Links from a bundle id to the ids of the bundles it relies on.
GraphLinkList<int32_t, int32_t> ResourceMainfest::m_dependData;
std::vector<GameResource::BundleState> ResourceMainfest::m_preLoadBundle;

namespace {

// Thrown by ByteReader and by the checks in ReadMainfest, which catches it, logs the reason and
// returns false.
struct BadManifest : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the manifest's little-endian values, refusing anything the bytes do not hold.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    template <class T>
    T Integer() {
        // at_ never passes the end, so the subtraction cannot wrap below zero.
        if (bytes_.size() - at_ < sizeof(T))
            throw BadManifest("the file ends inside a number at byte " + std::to_string(at_));
        T value;
        // Copied byte by byte because a number after a string can start at an unaligned address.
        std::memcpy(&value, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }

    // A count of records, each at least `minimumRecordSize` bytes long.
    int32_t Count(size_t minimumRecordSize) {
        const size_t where = at_;
        const int32_t n = Integer<int32_t>();
        // Checked before any record is read, so a damaged count cannot start a huge loop. Three
        // records of at least 32 bytes, for example, need 96 bytes after the count.
        if (n < 0 || static_cast<size_t>(n) * minimumRecordSize > bytes_.size() - at_)
            throw BadManifest("a count of " + std::to_string(n) + " at byte " +
                              std::to_string(where) + " does not fit the file");
        return n;
    }

    // An int32 count of UTF-16 units, then UTF-8 bytes until that many units are read.
    std::string String() {
        const size_t where = at_;
        const int32_t units = Integer<int32_t>();
        // A UTF-16 unit takes at least one byte of UTF-8, so a count above the remaining bytes
        // cannot be met.
        if (units < 0 || static_cast<size_t>(units) > bytes_.size() - at_)
            throw BadManifest("a string length at byte " + std::to_string(where) +
                              " does not fit the file");
        const size_t start = at_;
        int32_t read = 0;
        while (read < units) {
            // Wide characters take more bytes than units, so the bytes can run out first.
            if (at_ == bytes_.size())
                throw BadManifest("the file ends inside the string at byte " +
                                  std::to_string(where));
            // The lead byte alone gives the length; the checks here only make sure the bytes
            // exist, and Utf16LengthOfValidUtf8 then judges the whole sequence.
            const size_t length = SequenceLength(bytes_[at_]);
            if (length == 0 || bytes_.size() - at_ < length)
                throw BadManifest("the string at byte " + std::to_string(where) +
                                  " is not valid UTF-8");
            std::string_view one(reinterpret_cast<const char*>(bytes_.data() + at_), length);
            int32_t n = 0;
            try {
                n = Utf16LengthOfValidUtf8(one);
            } catch (const std::invalid_argument&) {
                // Turned into BadManifest because ReadMainfest catches only that type.
                throw BadManifest("the string at byte " + std::to_string(where) +
                                  " is not valid UTF-8");
            }
            // A four-byte character counts as two units. With a count of 3 and 2 already read,
            // such a character would make 4 and the string is refused.
            if (read + n > units)
                throw BadManifest("the string at byte " + std::to_string(where) +
                                  " is longer than its count");
            read += n;
            at_ += length;
        }
        return std::string(reinterpret_cast<const char*>(bytes_.data() + start), at_ - start);
    }

    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    static size_t SequenceLength(uint8_t lead) {
        if (lead < 0x80)
            return 1;
        if ((lead & 0xE0) == 0xC0)
            return 2;
        if ((lead & 0xF0) == 0xE0)
            return 3;
        if ((lead & 0xF8) == 0xF0)
            return 4;
        // Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up cannot start a character.
        return 0;
    }

    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// The whole text must be one int32: "12" gives 12, while "", "12a" and "3000000000" (out of range)
// give no id.
std::optional<int32_t> DecimalId(const std::string& text) {
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// The asset's name in its bundle: the path's file name without its extension.
std::string AssetNameOf(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    // The last dot is cut, so "ui/star.big.png" gives "star.big". A dot in first place stays, so
    // ".cfg" keeps its name and does not become empty.
    if (dot != std::string::npos && dot > 0)
        name.resize(dot);
    return name;
}

// A bundle record as read, kept with its raw numbers until the whole file has proved readable.
struct ReadState {
    std::string name;
    GameResource::BundleState state;
    int32_t loadState = 0;
    int32_t storePos = 0;
};

}  // namespace

// Besides hashing, this remembers the path so that GetHashPath can later give the engine a real
// path to load. The first spelling seen is kept: "Models\A" followed by "models/a" has the same
// normalised form, so it raises no error and leaves "Models\A" in the table.
uint64_t ResourceMainfest::GetPathHash(std::string_view path) {
    const uint64_t h = ResourceHash::FNVHashForPath(path);
    if (IsAssetBundleResource(h) && engine::Application::IsPlaying())
        return h;  // loaded by its asset name from its bundle
    auto it = m_hashToPath.find(h);
    if (it == m_hashToPath.end()) {
        m_hashToPath.emplace(h, std::string(path));
    } else if (it->second != path &&
               ResourceHash::GetUniquePath(it->second) != ResourceHash::GetUniquePath(path)) {
        // Two different resources with one hash: the first keeps it.
        engine::Log::Error("Resource path \"" + std::string(path) + "\" has the hash of \"" +
                           it->second + "\"; the hash stays with \"" + it->second + "\"");
    }
    return h;
}

std::optional<std::string> ResourceMainfest::GetHashPath(uint64_t hashId) {
    auto it = m_hashToPath.find(hashId);
    if (it == m_hashToPath.end())
        return std::nullopt;
    return it->second;
}

// Uses -1 from GetBundleID as the mark for a hash the manifest does not place in a bundle.
bool ResourceMainfest::IsAssetBundleResource(uint64_t hashId) {
    return GetBundleID(hashId) != -1;
}

int32_t ResourceMainfest::GetBundleID(uint64_t hashId) {
    auto it = m_hashToData.find(hashId);
    return it == m_hashToData.end() ? -1 : it->second.bundleID;
}

std::optional<std::string> ResourceMainfest::GetPathName(uint64_t hashId) {
    auto it = m_hashToData.find(hashId);
    if (it == m_hashToData.end())
        return std::nullopt;
    return it->second.name;
}

// An unknown id gives a default-constructed state, not an error.
GameResource::BundleState ResourceMainfest::GetBundleState(int32_t bundleId) {
    auto it = m_bundleState.find(bundleId);
    return it == m_bundleState.end() ? GameResource::BundleState{} : it->second;
}

// Hands out the list itself, so a caller's changes stay until the tables are next cleared.
std::vector<GameResource::BundleState>& ResourceMainfest::GetPreloadBundleList() {
    return m_preLoadBundle;
}

// Starts a walk over the bundles this one relies on. The result is a link id, not a bundle id:
// GetDependValue turns it into the bundle id and GetDependNext moves to the following link.
int32_t ResourceMainfest::GetDependFirst(int32_t bundleId) {
    return m_dependData.GetFirstID(bundleId);
}

int32_t ResourceMainfest::GetDependValue(int32_t id) {
    int32_t value = -1;
    return m_dependData.GetValueByID(id, value) ? value : -1;
}

int32_t ResourceMainfest::GetDependNext(int32_t id) {
    return m_dependData.GetNextID(id);
}

void ResourceMainfest::LoadMainfest() {
    if (!m_loaded)
        ReloadMainfest();
}

void ResourceMainfest::ReloadMainfest() {
    // Set before the file is looked for, so a missing or unreadable manifest is not tried again by
    // each LoadMainfest; only ReloadMainfest tries again.
    m_loaded = true;
    // Old entries go first, so a reload that fails leaves no bundle entries from the earlier
    // manifest.
    ClearTables();
    const auto file =
        engine::Paths::AssetsPath() / ResourceConfig::PATH_DIR_NAME / "manifest.bytes";
    std::error_code ec;
    // The error_code overload reports trouble through ec and does not throw; a failed check counts
    // as no file.
    if (!std::filesystem::exists(file, ec))
        return;  // no bundles: every resource is a built-in one
    auto bytes = engine::ReadBinaryFile(file);
    if (!bytes) {
        engine::Log::Error("Resource manifest " + file.string() + " could not be read");
        return;
    }
    ReadMainfest(*bytes, file.string());
}

// Reading and filling are separate steps, so a file refused halfway leaves the tables empty and
// not partly filled. Single entries with a bad bundle id are only skipped with a warning, and the
// result is still true.
bool ResourceMainfest::ReadMainfest(std::span<const uint8_t> bytes, const std::string& source) {
    using BundleManager::BundleLoadState;
    using BundleManager::BundleStorePos;
    ClearTables();
    std::vector<ReadState> states;
    std::vector<std::pair<std::string, std::string>> paths;
    std::vector<std::pair<std::string, std::vector<std::string>>> depends;
    try {
        ByteReader r(bytes);
        // The smallest record is 32 bytes: an empty name is just its 4-byte length, followed by 28
        // bytes of fixed numbers.
        const int32_t n = r.Count(4 + 4 + 4 + 4 + 8 + 4 + 4);
        for (int32_t i = 0; i < n; ++i) {
            ReadState s;
            s.name = r.String();
            r.Integer<uint32_t>();  // crc and compressCrc: checked when the bundle is built
            r.Integer<uint32_t>();
            r.Integer<int32_t>();  // version
            r.Integer<int64_t>();  // size
            s.loadState = r.Integer<int32_t>();
            s.storePos = r.Integer<int32_t>();
            // Checked while still plain numbers, so the casts to the enums below only meet values
            // in these ranges.
            if (s.loadState < 0 || s.loadState > 3 || s.storePos < 0 || s.storePos > 2)
                throw BadManifest("bundle \"" + s.name + "\" has an unknown load state or place");
            states.push_back(std::move(s));
        }
        // Two strings need at least their two 4-byte lengths. The dependency records below also
        // start at 8, for a name and a count.
        const int32_t p = r.Count(8);
        for (int32_t i = 0; i < p; ++i) {
            std::string path = r.String();
            std::string bundle = r.String();
            paths.emplace_back(std::move(path), std::move(bundle));
        }
        const int32_t d = r.Count(8);
        for (int32_t i = 0; i < d; ++i) {
            std::string bundle = r.String();
            const int32_t k = r.Count(4);
            std::vector<std::string> list;
            for (int32_t j = 0; j < k; ++j)
                list.push_back(r.String());
            depends.emplace_back(std::move(bundle), std::move(list));
        }
        if (!r.AtEnd())
            throw BadManifest("bytes follow the last record");
    } catch (const BadManifest& e) {
        engine::Log::Error("Resource manifest " + source + " refused: " + e.what());
        return false;
    }

    for (auto& s : states) {
        const auto id = DecimalId(s.name);
        const auto pos = static_cast<BundleStorePos>(s.storePos);
        if (!id || pos == BundleStorePos::Building) {
            engine::Log::Warning("Resource manifest " + source + ": bundle \"" + s.name +
                                 "\" skipped (" + (id ? "still building" : "not a bundle id") +
                                 ")");
            continue;
        }
        const auto load = static_cast<BundleLoadState>(s.loadState);
        s.state.bundleId = *id;
        s.state.exportPath = pos == BundleStorePos::PersistentDataPath;
        s.state.preload = load == BundleLoadState::Preload;
        s.state.canunload = load == BundleLoadState::UnloadOnUnloadAsset ||
                            load == BundleLoadState::UnloadImmediately;
        // The first record of an id wins. Leaving before the preload step also keeps an id from
        // entering that list twice; "7" and "07" are the same id.
        if (m_bundleState.count(*id))
            continue;
        m_bundleState.emplace(*id, s.state);
        if (s.state.preload)
            m_preLoadBundle.push_back(s.state);
    }
    // Normalised text per hash, for this read only. It tells a path listed twice, perhaps in
    // another spelling, from two different paths that share a hash; the first is skipped silently,
    // the second is logged, and either way the earlier entry stays.
    std::unordered_map<uint64_t, std::string> normalisedOf;
    for (const auto& [path, bundle] : paths) {
        const auto id = DecimalId(bundle);
        if (!id) {
            engine::Log::Warning("Resource manifest " + source + ": \"" + path +
                                 "\" skipped: bundle \"" + bundle + "\" is not a bundle id");
            continue;
        }
        const uint64_t h = ResourceHash::FNVHashForPath(path);
        const std::string normalised = ResourceHash::GetUniquePath(path);
        if (auto it = normalisedOf.find(h); it != normalisedOf.end()) {
            if (it->second != normalised)
                engine::Log::Error("Resource manifest " + source + ": \"" + path +
                                   "\" has the hash of \"" + it->second + "\"; the first stays");
            continue;
        }
        normalisedOf.emplace(h, normalised);
        m_hashToData.emplace(h, Data{AssetNameOf(path), *id});
    }
    for (const auto& [bundle, list] : depends) {
        const auto id = DecimalId(bundle);
        if (!id) {
            engine::Log::Warning("Resource manifest " + source + ": links of \"" + bundle +
                                 "\" skipped: not a bundle id");
            continue;
        }
        for (const auto& name : list) {
            // A bad name drops only this link; the other links of the bundle are still added.
            if (const auto rely = DecimalId(name))
                m_dependData.Add(*id, *rely);
            else
                engine::Log::Warning("Resource manifest " + source + ": link of \"" + bundle +
                                     "\" to \"" + name + "\" skipped: not a bundle id");
        }
    }
    return true;
}

// Empties what a manifest fills. m_loaded is untouched, so clearing alone does not make
// LoadMainfest read again.
void ResourceMainfest::ClearTables() {
    m_hashToData.clear();
    m_bundleState.clear();
    m_dependData = GraphLinkList<int32_t, int32_t>();
    m_preLoadBundle.clear();
}

// Also forgets the remembered paths, so a path from one test cannot clash with one in the next.
void ResourceMainfest::ResetForTests() {
    m_loaded = false;
    ClearTables();
    m_hashToPath.clear();
}

}  // namespace resources
