#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace app {

// The start scene's content server: its base address and the start-up configuration
// downloaded from it (an empty one until the download succeeds).
class MasterServer : public engine::Component {
public:
    struct Config {
        bool enableGameServer = false;
        std::optional<std::string> gameServer;
        int32_t gameServerPort = 0;
        bool enablePatchServer = false;
        std::optional<std::vector<int32_t>> patchVersions;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("enableGameServer", &Config::enableGameServer),
                                   engine::Field("gameServer", &Config::gameServer),
                                   engine::Field("gameServerPort", &Config::gameServerPort),
                                   engine::Field("enablePatchServer", &Config::enablePatchServer),
                                   engine::Field("patchVersions", &Config::patchVersions));
        }
    };

    std::string cdnUrl;  // base address of the content server, without a trailing "/"
    Config currentConfig;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("cdnUrl", &MasterServer::cdnUrl));
    }

    // The registered instance, else one found in the loaded scenes; nullptr after "Can not
    // find MasterServer instance".
    static MasterServer* Instance();

    // The address a launch option names in place of the scene's (--cdn-url); empty: none.
    static void SetCdnUrlOverride(std::string url);

    void Awake() override;
    void OnDisable() override;

private:
    static inline engine::Ref<MasterServer> instance_;
};

}  // namespace app

CORE_TYPE_NAME(app::MasterServer::Config, "MasterServer.Config");
CORE_TYPE_NAME(app::MasterServer, "MasterServer");
