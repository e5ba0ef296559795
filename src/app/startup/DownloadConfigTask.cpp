#include "app/startup/DownloadConfigTask.h"

#include "app/startup/MasterServer.h"
#include "core/Format.h"
#include "core/JsonError.h"
#include "core/JsonExtension.h"
#include "core/TarnelLogger.h"
#include "engine/net/WebRequest.h"

namespace app {

namespace {

const core::TarnelLogger& Logger() {
    static const core::TarnelLogger logger = core::TarnelLogger::For<DownloadConfigTask>();
    return logger;
}

}  // namespace

void DownloadConfigTask::StartTask() {
    StartRoutine(Download());
}

void DownloadConfigTask::Finish() {
    progress_ = 1;
    done_ = true;
}

engine::Routine DownloadConfigTask::Download() {
    MasterServer* server = MasterServer::Instance();
    if (!server) {
        // Without a content server there is nothing to ask: the empty configuration stays.
        Finish();
        co_return;
    }
    const std::string address = core::Format("{0}/{1}", server->cdnUrl, configUri);
    Logger().Info("Download config from {0}", address);
    engine::WebRequestOptions options;
    options.connectTimeout = timeout;
    options.timeout = timeout;
    auto request = engine::WebRequest::Get(address, options);
    co_await request;

    if (request->HasError()) {
        Logger().Warn("Failed to download config.");
    } else if (const std::string text = request->Text(); text.empty()) {
        Logger().Warn("Invalid config.");
    } else {
        try {
            const core::JsonNode node = core::JsonExtension::FromJson(text);
            // "null" names no configuration: the current one stays, silently.
            if (!node.is_null()) {
                auto config = core::JsonExtension::FromJson<MasterServer::Config>(text);
                Logger().Info("Download config success. config={0}",
                              core::JsonExtension::ToJson(config));
                if (MasterServer* live = MasterServer::Instance())
                    live->currentConfig = std::move(config);
            }
        } catch (const std::exception&) {
            Logger().Warn("Invalid config.");
        }
    }
    Finish();
}

}  // namespace app
