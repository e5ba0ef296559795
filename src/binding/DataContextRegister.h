#pragma once

#include <string>
#include <tuple>

#include "binding/BindingUtility.h"
#include "binding/IDataContext.h"
#include "core/TypeName.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"

namespace binding {

// Registers the data context of its object with BindingManager under the source name it
// waits for (`requiredSource`, set in the scene), when the object wakes; unregisters it
// when destroyed. Without a data context on the object it logs "No data context".
// Registered as "DataContextRegister".
class DataContextRegister : public engine::Component {
public:
    std::string requiredSource;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            engine::Field("requiredSource", &DataContextRegister::requiredSource));
    }

    void Awake() override;
    void OnDestroy() override;

    // The context found on the object (nullptr when there was none, or it is gone).
    IDataContext* GetDataContext() const { return dataContext_.Get(); }

private:
    DataContextRef dataContext_;
};

}  // namespace binding

CORE_TYPE_NAME(binding::DataContextRegister, "Vorrel.DataBinding.DataContextRegister");
