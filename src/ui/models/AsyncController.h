#pragma once

#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/AssetLoadOperation.h"
#include "engine/fields/Fields.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"
#include "engine/routine/Routine.h"

namespace ui {

// The process-wide queue of load operations, kept across scene loads. Every frame it gives
// each queued operation an update and drops those that ask for no more; whoever holds an
// operation waits for it on its own (a routine can co_await it directly).
class AsyncController : public engine::Component {
public:
    // An operation a routine can wait on: the wait goes on, a frame at a time, while IsDone
    // is false.
    class BaseOperation : public engine::WaitObject {
    public:
        virtual bool IsDone() const = 0;
        // True while the operation wants further calls from the controller.
        virtual bool Update() = 0;
        virtual std::string ToString() const = 0;

        bool KeepWaiting() override { return !IsDone(); }
        // Restarting the wait does nothing.
        void Reset() {}
    };

    // Loads one asset of the assets folder. Its first update starts the load and lets go of
    // the controller; the holder then waits for IsDone.
    class ResourceLoadOperation : public BaseOperation {
    public:
        ResourceLoadOperation(std::string assetPath, engine::AssetKind assetType)
            : assetPath(std::move(assetPath)), assetType(assetType) {}

        bool IsDone() const override { return request && request->IsDone(); }
        bool Update() override;
        std::string ToString() const override;

        // The loaded asset as T once the load is done; nullptr before, or when it failed.
        template <class T>
        T* GetAsset() const {
            return IsDone() ? request->GetAsset<T>() : nullptr;
        }

        std::string assetPath;
        engine::AssetKind assetType;
        std::shared_ptr<engine::AssetLoadOperation> request;
    };

    // Done once every listed operation is done (at once for an empty list).
    class WaitAllOperation : public BaseOperation {
    public:
        explicit WaitAllOperation(std::vector<std::shared_ptr<BaseOperation>> operations)
            : operationList(std::move(operations)) {}

        bool IsDone() const override;
        bool Update() override { return false; }
        std::string ToString() const override;

        std::vector<std::shared_ptr<BaseOperation>> operationList;
    };

    // Logs each operation the controller lets go of.
    bool enableDebug = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("enableDebug", &AsyncController::enableDebug));
    }

    // The controller; the first call (and the first after it was disabled) makes a scene
    // object "AsyncController" that carries it.
    static AsyncController& Instance();

    void Add(std::shared_ptr<BaseOperation> operation);
    void AddRange(std::span<const std::shared_ptr<BaseOperation>> operations);
    size_t OperationCount() const { return inProgressOperations.size(); }

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<BaseOperation>> inProgressOperations;
    static inline engine::Ref<AsyncController> instance;
};

}  // namespace ui
