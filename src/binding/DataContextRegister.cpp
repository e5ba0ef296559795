/*
 * Ties the context found on an object to BindingManager from Awake to OnDestroy, keeping the
 * reference so that the same context is unregistered.
 */
#include "binding/DataContextRegister.h"

#include "binding/BindingManager.h"
#include "engine/object/GameObject.h"
#include "engine/system/Log.h"

namespace binding {

void DataContextRegister::Awake() {
    IDataContext* context = GetComponent<IDataContext>();
    dataContext_ = DataContextRef(context);
    if (context)
        BindingManager::Instance().AddDataContext(context, requiredSource);
    else
        engine::Log::Error("No data context", &GetGameObject());
}

void DataContextRegister::OnDestroy() {
    // Null when none was found or it is gone already.
    BindingManager::Instance().RemoveDataContext(dataContext_.Get());
}

}  // namespace binding
