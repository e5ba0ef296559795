#include "app/startup/DataPreloadTask.h"

#include <algorithm>
#include <cctype>

#include "app/startup/StartupErrorBox.h"
#include "core/Format.h"
#include "core/JsonError.h"
#include "data/config/DataManager.h"
#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleManager.h"
#include "engine/system/Log.h"

namespace app {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void DataPreloadTask::StartTask() {
    StartRoutine(Run());
}

engine::Routine DataPreloadTask::Run() {
    const std::vector<DataItem> items = dataList;
    for (std::size_t i = 0; i < items.size(); ++i) {
        co_await LoadItem(items[i]);
        progress_ = static_cast<float>(i) / static_cast<float>(items.size());
        co_await engine::NextFrame{};
    }
    progress_ = 1;
    done_ = true;
}

engine::Routine DataPreloadTask::LoadItem(DataItem item) {
    // "Common/Level" is the asset "Level" of the bundle "data/common".
    const std::string assetPath = core::Format("{0}/{1}", "Data", item.path);
    const std::size_t slash = assetPath.find_last_of('/');
    const std::string bundleName = Lower(assetPath.substr(0, slash));
    const std::string assetName = assetPath.substr(slash + 1);

    auto request = engine::AssetBundleManager::Get().LoadTextAssetAsync(bundleName, assetName);
    if (!request) {
        ReportFailure(item);
        co_return;
    }
    co_await request;
    const engine::TextAsset* asset = request->GetAsset<engine::TextAsset>();
    if (!asset) {
        ReportFailure(item);
        co_return;
    }
    // An unknown type or a table that does not read leaves the shipped table in force.
    bool stored = false;
    try {
        stored = data::DataManager::Instance().PreLoad(item.path, item.typeName, *asset);
    } catch (const core::JsonError& error) {
        engine::Log::Error(error.what(), this);
    }
    if (!stored)
        ReportFailure(item);
}

void DataPreloadTask::ReportFailure(const DataItem& item) {
    engine::Log::Error(core::Format("Failed to load data {0}", item.path), this);
    OpenStartupErrorBox(messageBoxName, "数据错误", "游戏资源读取错误！");
}

}  // namespace app
