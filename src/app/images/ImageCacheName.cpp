#include "app/images/ImageCacheName.h"

#include <vector>

namespace app {

namespace {

// UTF-8 to UTF-16 code units; a malformed byte becomes U+FFFD.
std::vector<uint16_t> Utf16Units(std::string_view text) {
    std::vector<uint16_t> units;
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        uint32_t code = 0xFFFD;
        std::size_t length = 1;
        if (byte < 0x80) {
            code = byte;
        } else if ((byte >> 5) == 0x6) {
            length = 2;
        } else if ((byte >> 4) == 0xE) {
            length = 3;
        } else if ((byte >> 3) == 0x1E) {
            length = 4;
        }
        if (length > 1) {
            if (i + length > text.size()) {
                length = 1;
            } else {
                code = byte & (0xFF >> (length + 1));
                for (std::size_t k = 1; k < length; ++k) {
                    const auto next = static_cast<unsigned char>(text[i + k]);
                    if ((next >> 6) != 0x2) {
                        code = 0xFFFD;
                        length = k;
                        break;
                    }
                    code = (code << 6) | (next & 0x3F);
                }
            }
        }
        if (code >= 0x10000 && code <= 0x10FFFF) {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code > 0xFFFF ? 0xFFFD : code));
        }
        i += length;
    }
    return units;
}

uint32_t BigEndian32(std::span<const uint8_t> b, std::size_t at) {
    return (uint32_t{b[at]} << 24) | (uint32_t{b[at + 1]} << 16) | (uint32_t{b[at + 2]} << 8) |
           b[at + 3];
}

uint32_t BigEndian16(std::span<const uint8_t> b, std::size_t at) {
    return (uint32_t{b[at]} << 8) | b[at + 1];
}

std::optional<ImageSize> JpegSize(std::span<const uint8_t> b) {
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            return std::nullopt;
        const uint8_t marker = b[at + 1];
        if (marker == 0xFF) {
            ++at;  // fill byte
            continue;
        }
        const uint32_t length = BigEndian16(b, at + 2);
        // Start-of-frame markers carry the size; DHT, JPG and DAC share the range.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > b.size())
                return std::nullopt;
            return ImageSize{BigEndian16(b, at + 7), BigEndian16(b, at + 5)};
        }
        if (length < 2)
            return std::nullopt;
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

int32_t ImageUrlHash(std::string_view utf8Address) {
    uint32_t lane1 = 5381;
    uint32_t lane2 = lane1;
    const std::vector<uint16_t> units = Utf16Units(utf8Address);
    for (std::size_t i = 0; i < units.size() && units[i] != 0; ++i) {
        if (i % 2 == 0)
            lane1 = (lane1 * 33u) ^ units[i];
        else
            lane2 = (lane2 * 33u) ^ units[i];
    }
    return static_cast<int32_t>(lane1 + lane2 * 1566083941u);
}

std::optional<ImageSize> ReadImageSize(std::span<const uint8_t> bytes) {
    static constexpr uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.size() >= 24 && std::equal(std::begin(kPng), std::end(kPng), bytes.begin()))
        return ImageSize{BigEndian32(bytes, 16), BigEndian32(bytes, 20)};
    if (bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8)
        return JpegSize(bytes);
    return std::nullopt;
}

}  // namespace app
