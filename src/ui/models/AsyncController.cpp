/*
 * Drives queued operations from one component that is kept across scene loads. Instance creates it
 * on first use, Add appends operations, and the controller's Update polls them each frame until
 * their own Update returns false, which takes them off the list.
 */
#include "ui/models/AsyncController.h"

#include "core/Format.h"
#include "engine/assets/Assets.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/system/Log.h"

namespace ui {

// Returning false ends the polling after this one call; true would start the load again on the
// next frame.
bool AsyncController::ResourceLoadOperation::Update() {
    request = engine::Assets::LoadAsync(assetPath, assetType);
    return false;
}

std::string AsyncController::ResourceLoadOperation::ToString() const {
    return core::Format("(ResourceLoadOperation assetPath=\"{0}\")", assetPath);
}

// Empty slots count as done, and so does an empty list.
bool AsyncController::WaitAllOperation::IsDone() const {
    for (const auto& operation : operationList)
        if (operation && !operation->IsDone())
            return false;
    return true;
}

std::string AsyncController::WaitAllOperation::ToString() const {
    return core::Format("(WaitAllOperation operationCount={0})",
                        static_cast<int>(operationList.size()));
}

AsyncController& AsyncController::Instance() {
    if (!instance) {
        engine::GameObject& holder = engine::GameObject::Create("AsyncController");
        instance = engine::Ref<AsyncController>(&holder.AddComponent<AsyncController>());
    }
    return *instance;
}

void AsyncController::Awake() {
    engine::SceneManager::Get().DontDestroyOnLoad(GetGameObject());
}

void AsyncController::OnDisable() {
    if (instance.Get() == this)
        instance.Reset();
}

void AsyncController::Add(std::shared_ptr<BaseOperation> operation) {
    // Null is dropped here, so Update can use its entries without a test.
    if (operation)
        inProgressOperations.push_back(std::move(operation));
}

void AsyncController::AddRange(std::span<const std::shared_ptr<BaseOperation>> operations) {
    for (const auto& operation : operations)
        Add(operation);
}

void AsyncController::Update() {
    // By index: an update may queue further operations.
    for (size_t i = 0; i < inProgressOperations.size();) {
        // Holding a share keeps the operation alive after the erase, for ToString, and while its
        // update grows the vector.
        const std::shared_ptr<BaseOperation> operation = inProgressOperations[i];
        if (operation->Update()) {
            ++i;
            continue;
        }
        // The index stays, since the next operation slides into this place.
        inProgressOperations.erase(inProgressOperations.begin() + static_cast<std::ptrdiff_t>(i));
        if (enableDebug)
            engine::Log::Info(core::Format("{0} is done", operation->ToString()), this);
    }
}

}  // namespace ui
