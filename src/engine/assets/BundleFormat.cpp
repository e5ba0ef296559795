#include "engine/assets/BundleFormat.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace engine::bundleformat {

namespace {

constexpr std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

// Reads numbers and texts from a span, refusing to go past its end.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t Remaining() const { return bytes_.size() - at_; }

    template <class T>
    T Number() {
        T value = 0;
        if (Remaining() < sizeof(T)) {
            ok_ = false;
            return 0;
        }
        for (size_t i = 0; i < sizeof(T); ++i)
            value |= static_cast<T>(static_cast<T>(bytes_[at_ + i]) << (8 * i));
        at_ += sizeof(T);
        return value;
    }

    std::string Text() {
        const uint16_t length = Number<uint16_t>();
        if (!ok_ || Remaining() < length) {
            ok_ = false;
            return {};
        }
        std::string text(reinterpret_cast<const char*>(bytes_.data() + at_), length);
        at_ += length;
        return text;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
    bool ok_ = true;
};

template <class T>
void PutNumber(std::vector<uint8_t>& out, T value) {
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<uint8_t>(static_cast<uint64_t>(value) >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, std::string_view text) {
    const size_t length = std::min<size_t>(text.size(), std::numeric_limits<uint16_t>::max());
    PutNumber<uint16_t>(out, static_cast<uint16_t>(length));
    out.insert(out.end(), text.begin(), text.begin() + static_cast<std::ptrdiff_t>(length));
}

// The smallest table entry: two empty texts, two offsets and a checksum.
constexpr size_t kMinimumEntrySize = 2 + 2 + 8 + 8 + 4;

}  // namespace

uint32_t Crc32(std::span<const uint8_t> bytes) {
    uint32_t c = 0xFFFFFFFFu;
    for (uint8_t b : bytes)
        c = kCrcTable[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<Layout> Read(std::span<const uint8_t> file, std::string& error) {
    if (file.size() < kHeaderSize) {
        const bool startsLikeOne =
            !file.empty() &&
            std::memcmp(file.data(), kMagic, std::min(file.size(), sizeof(kMagic))) == 0;
        error = startsLikeOne ? "truncated (the header is cut short)"
                              : "not an asset bundle (too short)";
        return std::nullopt;
    }
    if (std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) {
        error = "not an asset bundle (wrong file signature)";
        return std::nullopt;
    }
    Reader header(file.subspan(sizeof(kMagic), kHeaderSize - sizeof(kMagic)));
    const uint32_t version = header.Number<uint32_t>();
    const uint32_t tableSize = header.Number<uint32_t>();
    const uint32_t tableCrc = header.Number<uint32_t>();
    if (version != kVersion) {
        error = "format version " + std::to_string(version) + " is not supported (expected " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    if (tableSize > file.size() - kHeaderSize) {
        error = "truncated (the table of contents is cut short)";
        return std::nullopt;
    }
    const auto table = file.subspan(kHeaderSize, tableSize);
    if (Crc32(table) != tableCrc) {
        error = "damaged (the table of contents fails its checksum)";
        return std::nullopt;
    }
    Reader reader(table);
    Layout layout;
    layout.bundleName = reader.Text();
    const uint32_t count = reader.Number<uint32_t>();
    if (!reader.ok() || count > reader.Remaining() / kMinimumEntrySize) {
        error = "damaged (the table of contents is malformed)";
        return std::nullopt;
    }
    layout.entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        Entry entry;
        entry.name = reader.Text();
        entry.extension = reader.Text();
        entry.offset = reader.Number<uint64_t>();
        entry.size = reader.Number<uint64_t>();
        const uint32_t crc = reader.Number<uint32_t>();
        if (!reader.ok()) {
            error = "damaged (the table of contents is malformed)";
            return std::nullopt;
        }
        if (entry.offset > file.size() || entry.size > file.size() - entry.offset) {
            error = "truncated (the data of \"" + entry.name + entry.extension +
                    "\" lies past the end of the file)";
            return std::nullopt;
        }
        if (Crc32(file.subspan(entry.offset, entry.size)) != crc) {
            error = "damaged (\"" + entry.name + entry.extension + "\" fails its checksum)";
            return std::nullopt;
        }
        layout.entries.push_back(std::move(entry));
    }
    return layout;
}

std::vector<uint8_t> Write(std::string_view bundleName, std::span<const Input> entries) {
    // The table's size does not depend on the offsets, so lay it out once with zeros to
    // learn where the data begins.
    size_t tableSize = 2 + std::min<size_t>(bundleName.size(), 0xFFFF) + 4;
    for (const Input& e : entries)
        tableSize += 2 + std::min<size_t>(e.name.size(), 0xFFFF) + 2 +
                     std::min<size_t>(e.extension.size(), 0xFFFF) + 8 + 8 + 4;
    std::vector<uint8_t> table;
    table.reserve(tableSize);
    PutText(table, bundleName);
    PutNumber<uint32_t>(table, static_cast<uint32_t>(entries.size()));
    uint64_t offset = kHeaderSize + tableSize;
    for (const Input& e : entries) {
        PutText(table, e.name);
        PutText(table, e.extension);
        PutNumber<uint64_t>(table, offset);
        PutNumber<uint64_t>(table, e.data.size());
        PutNumber<uint32_t>(table, Crc32(e.data));
        offset += e.data.size();
    }
    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    PutNumber<uint32_t>(out, kVersion);
    PutNumber<uint32_t>(out, static_cast<uint32_t>(table.size()));
    PutNumber<uint32_t>(out, Crc32(table));
    out.insert(out.end(), table.begin(), table.end());
    for (const Input& e : entries)
        out.insert(out.end(), e.data.begin(), e.data.end());
    return out;
}

}  // namespace engine::bundleformat
