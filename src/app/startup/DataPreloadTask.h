#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "app/startup/ITask.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/routine/Routine.h"

namespace app {

// Start-up worker: loads configuration tables from the asset bundles and hands each to the
// table cache, so the server's later loads take them instead of the shipped copies (how a
// patch replaces tables). An item that cannot be loaded shows the error box and the next
// one still loads; the worker always finishes.
class DataPreloadTask : public engine::Component, public ITask {
public:
    struct DataItem {
        std::string path;      // the table path under "Data", e.g. "Common/Level"
        std::string typeName;  // the table's container type, e.g. "LevelContainer"

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("path", &DataItem::path),
                                   engine::Field("typeName", &DataItem::typeName));
        }
    };

    std::string messageBoxName;
    std::vector<DataItem> dataList;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("messageBoxName", &DataPreloadTask::messageBoxName),
                               engine::Field("dataList", &DataPreloadTask::dataList));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    engine::Routine Run();
    engine::Routine LoadItem(DataItem item);
    void ReportFailure(const DataItem& item);

    float progress_ = 0;
    bool done_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::DataPreloadTask::DataItem, "DataPreloadTask.DataItem");
CORE_TYPE_NAME(app::DataPreloadTask, "DataPreloadTask");
