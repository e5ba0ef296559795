/*
 * Computes the CRC-32 used as connect datum and maps disconnect reasons between number and text by
 * searching one table. Both directions fall back to the Other entry's meaning, so neither lookup
 * can fail.
 */
#include "services/net/EnetProtocol.h"

#include <array>

namespace services::net {

namespace {

struct ReasonEntry {
    DisconnectReason reason;
    std::string_view text;
};

constexpr std::array<ReasonEntry, 7> kReasons{{
    {DisconnectReason::TimedOut, "Timed out"},
    {DisconnectReason::ClientDisconnect, "Client Disconnect"},
    {DisconnectReason::ClientShutdown, "Client Shutdown"},
    {DisconnectReason::ServerBusy, "Server busy"},
    {DisconnectReason::WrongApplication, "Wrong application"},
    {DisconnectReason::ServerShutdown, "Server shutdown"},
    {DisconnectReason::Other, "Disconnected"},
}};

}  // namespace

uint32_t Crc32(std::string_view text) {
    uint32_t crc = 0xFFFFFFFFu;
    for (const char c : text) {
        crc ^= static_cast<uint8_t>(c);
        // Subtracting the low bit from 0 gives a mask of all ones or all zeros, so the polynomial
        // is applied only when that bit is set: 1 becomes 0xEDB88320, 2 becomes 1.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::string_view ReasonText(uint32_t datum) {
    for (const ReasonEntry& entry : kReasons) {
        if (static_cast<uint32_t>(entry.reason) == datum)
            return entry.text;
    }
    return "Disconnected";
}

uint32_t ReasonDatum(std::string_view text) {
    for (const ReasonEntry& entry : kReasons) {
        // The text "Timed out" is passed over and yields 6 (Other), which keeps 0 for real
        // time-outs.
        if (entry.text == text && entry.reason != DisconnectReason::TimedOut)
            return static_cast<uint32_t>(entry.reason);
    }
    return static_cast<uint32_t>(DisconnectReason::Other);
}

}  // namespace services::net
