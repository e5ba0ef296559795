#pragma once

namespace app {

class GameDataSourceModel;

// Changes the live parameters of the cross-scene globals; applied in list order by
// GlobalManager::Refresh.
class IDataModifier {
public:
    virtual ~IDataModifier() = default;
    virtual void Modify(GameDataSourceModel& sourceModel) = 0;
};

}  // namespace app
