#pragma once

#include <string>
#include <tuple>

#include "app/startup/ITask.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace app {

// Start-up worker: refuses to go on when the stored save documents were written by a newer
// version of the game (the save's "Version.json" compared with this build's version as
// text). The refusal shows the error box and never finishes; a missing or unreadable file
// passes.
class VerifyGameDoc : public engine::Component, public ITask {
public:
    std::string messageBoxName;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("messageBoxName", &VerifyGameDoc::messageBoxName));
    }

    float Progress() const override { return progress_; }
    bool IsDone() const override { return done_; }
    void StartTask() override;

private:
    float progress_ = 0;
    bool done_ = false;
};

}  // namespace app

CORE_TYPE_NAME(app::VerifyGameDoc, "VerifyGameDoc");
