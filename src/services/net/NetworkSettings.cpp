/*
 * Loads the settings record through DataManager and returns a copy of its PublicKey only once the
 * record is present and the key has the required length.
 */
#include "services/net/NetworkSettings.h"

#include "data/config/DataManager.h"
#include "engine/system/Log.h"

namespace services::net {

std::optional<std::string> NetworkSettings::LoadPublicKey() {
    const std::shared_ptr<const NetworkSettings> settings =
        data::DataManager::Instance().Load<NetworkSettings>(TablePath);
    // The null test must come first, since the second test dereferences settings; size() counts
    // bytes.
    if (!settings || settings->PublicKey.size() != PublicKeyLength) {
        engine::Log::Error(
            "Data/Local/Network has no 7-character PublicKey: messages can not be "
            "encrypted");
        return std::nullopt;
    }
    return settings->PublicKey;
}

}  // namespace services::net
