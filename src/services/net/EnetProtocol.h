#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace services::net {

// What both ends of the ENet transport agree on.

// Larger packets are refused on sending and on receiving.
inline constexpr std::size_t kMaxPacketBytes = 256 * 1024;
// Channel 0 carries requests, replies and pushes; channel 1 is spare.
inline constexpr std::size_t kChannelCount = 2;

// The standard CRC-32 (reflected polynomial 0xEDB88320) of the text.
uint32_t Crc32(std::string_view text);

// The connect datum: the CRC-32 of the application identifier. A server refuses a client
// whose datum differs with DisconnectReason::WrongApplication.
inline uint32_t ConnectDatum(std::string_view appIdentifier) {
    return Crc32(appIdentifier);
}

// The disconnect datum. ENet reports a peer that stopped answering with the datum 0, so 0
// is never sent and reads as a time-out.
enum class DisconnectReason : uint32_t {
    TimedOut = 0,
    ClientDisconnect = 1,
    ClientShutdown = 2,
    ServerBusy = 3,
    WrongApplication = 4,
    ServerShutdown = 5,
    Other = 6
};

// The text of a reason ("Timed out", "Server busy", ...); an unknown datum is "Disconnected".
std::string_view ReasonText(uint32_t datum);
// The datum of a reason text; a text no reason has is Other.
uint32_t ReasonDatum(std::string_view text);

}  // namespace services::net
