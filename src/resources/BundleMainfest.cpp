/*
 * Gathers bundle states, asset paths and dependencies, which may be added in any order, then
 * serialises them into one byte buffer and hands that over to be written in a single step. Each
 * table is a count followed by its entries in first-added order, so the same calls give the same
 * bytes.
 */
#include "resources/BundleMainfest.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "engine/system/AssetFiles.h"
#include "resources/Utf.h"

namespace resources::BundleManager {

namespace {

class ByteWriter {
public:
    template <class T>
    void Integer(T value) {
        uint8_t bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));  // little-endian hosts only, as every target
        out.insert(out.end(), bytes, bytes + sizeof(T));
    }
    void String(const std::string& text) {
        // The prefix counts UTF-16 units while the bytes that follow are UTF-8: one "é" writes 1
        // and then two bytes, so the prefix cannot be used as a byte length.
        Integer<int32_t>(Utf16LengthOfValidUtf8(text));
        out.insert(out.end(), text.begin(), text.end());
    }
    std::vector<uint8_t> out;
};

}  // namespace

void BundleMainfest::AddPathToBundle(const std::string& path, const std::string& bundleName) {
    // A repeated path takes the later bundle name but keeps its first position.
    m_pathToBundle.At(path) = bundleName;
}

void BundleMainfest::AddBundleDepend(const std::string& bundleName, const std::string& relyBundle) {
    auto& list = m_bundleDepend.At(bundleName);
    if (std::find(list.begin(), list.end(), relyBundle) == list.end())
        list.push_back(relyBundle);
}

void BundleMainfest::AddBundleState(const std::vector<BundleState>* bundleStates) {
    if (!bundleStates)
        return;
    // Find has to come before At, because At creates a missing entry and would make a new state
    // look known.
    for (const auto& state : *bundleStates)
        if (!m_bundleStates.Find(state.bundleID))
            m_bundleStates.At(state.bundleID) = state;
}

void BundleMainfest::Clear() {
    m_bundleStates.Clear();
    m_bundleDepend.Clear();
    m_pathToBundle.Clear();
}

std::vector<uint8_t> BundleMainfest::ToBytes() const {
    ByteWriter w;
    w.Integer<int32_t>(static_cast<int32_t>(m_bundleStates.entries.size()));
    // A state takes 28 bytes besides its name, so the id "1" makes a record of 4 + 1 + 28 = 33
    // bytes.
    for (const auto& [name, state] : m_bundleStates.entries) {
        w.String(state.bundleID);
        w.Integer<uint32_t>(state.crc);
        w.Integer<uint32_t>(state.compressCrc);
        w.Integer<int32_t>(state.version);
        w.Integer<int64_t>(state.size);
        w.Integer<int32_t>(static_cast<int32_t>(state.loadState));
        w.Integer<int32_t>(static_cast<int32_t>(state.storePos));
    }
    w.Integer<int32_t>(static_cast<int32_t>(m_pathToBundle.entries.size()));
    for (const auto& [path, bundle] : m_pathToBundle.entries) {
        w.String(path);
        w.String(bundle);
    }
    w.Integer<int32_t>(static_cast<int32_t>(m_bundleDepend.entries.size()));
    for (const auto& [bundle, list] : m_bundleDepend.entries) {
        w.String(bundle);
        w.Integer<int32_t>(static_cast<int32_t>(list.size()));
        for (const auto& name : list)
            w.String(name);
    }
    // A member of a local is not moved implicitly on return; without std::move the buffer would be
    // copied.
    return std::move(w.out);
}

bool BundleMainfest::SaveBytes(const std::string& path) const {
    const std::vector<uint8_t> bytes = ToBytes();  // throws on bad text before any writing
    if (!engine::WriteFileAtomically(path, std::span<const uint8_t>(bytes)))
        throw std::runtime_error("the bundle manifest " + path + " could not be written");
    return true;
}

}  // namespace resources::BundleManager
