#include "app/startup/VerifyGameDoc.h"

#include <filesystem>

#include "app/startup/StartupErrorBox.h"
#include "core/Format.h"
#include "data/document/Version.h"
#include "engine/system/Log.h"
#include "engine/system/Paths.h"
#include "services/save/EncryptionService.h"
#include "services/save/SaveHelper.h"

namespace app {

void VerifyGameDoc::StartTask() {
    const std::string path =
        core::Format("{0}/{1}", engine::Paths::PersistentDataPath().string(), "Version.json");
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::shared_ptr<const services::SaveCipher> cipher;
        if (const auto encryption = services::EncryptionService::Instance())
            cipher = encryption->Cipher();
        const auto version = services::SaveHelper::LoadDataEx<data::Version>(path, cipher.get());
        if (version && version->saveVersion.HasValue() &&
            version->saveVersion.Value() > data::Version::CurrentVersion) {
            engine::Log::Error(core::Format("Invalid save version {0}, path = {1}",
                                            version->saveVersion.Value(), path),
                               this);
            OpenStartupErrorBox(messageBoxName, "版本错误", "游戏低版本不能使用高版本存档！");
            return;
        }
    }
    done_ = true;
    progress_ = 1;
}

}  // namespace app
