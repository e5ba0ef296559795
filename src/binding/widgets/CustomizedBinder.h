#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "binding/widgets/Binder.h"
#include "binding/widgets/ComponentTarget.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace binding {

// Binds any properties of `target` by name: each config binds its source `path` to the
// target's `targetPath`, through the converter registered as `converterName` (none when
// the name is empty or unknown).
class CustomizedBinder : public Binder {
public:
    struct Config {
        std::string path;
        std::string targetPath;
        std::string converterName;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("path", &Config::path),
                                   engine::Field("targetPath", &Config::targetPath),
                                   engine::Field("converterName", &Config::converterName));
        }
    };

    ComponentTarget target;
    std::vector<Config> configs;

    void Start() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("target", &CustomizedBinder::target),
                               engine::Field("configs", &CustomizedBinder::configs));
    }
};

}  // namespace binding

CORE_TYPE_NAME(binding::CustomizedBinder, "Vorrel.DataBinding.CustomizedBinder");
