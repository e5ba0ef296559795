#pragma once

#include <functional>
#include <string>
#include <tuple>

#include "binding/BindableVantik.h"
#include "engine/fields/Fields.h"
#include "engine/object/Subscription.h"
#include "match/input/ILevelHandle.h"

namespace match {

// Base of level handlers: keeps the level, plays the level's looped sound while it runs and
// raises "Title" when the language changes, so a derived handler's title follows it. The
// sound is stopped and the language listener removed by Release; the listener also goes
// when the handler is destroyed.
class ALevelHandle : public binding::BindableVantik, public ILevelHandle {
public:
    data::RecordPtr<data::LevelData> curLevelData;
    std::string audioName;  // the looped sound of the level; none when empty
    std::function<void()> finish;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("audioName", &ALevelHandle::audioName));
    }

    void Init(data::RecordPtr<data::LevelData> levelData) override;
    void Release() override;

    void OnDestroy() override;

protected:
    ALevelHandle() = default;

private:
    void OnLanguageChanged() { NotifyPropertyChanged("Title"); }

    engine::Subscription languageChanged_;
};

}  // namespace match
