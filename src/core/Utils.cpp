/*
 * Implements the non-template helpers for delayed callbacks, vibration, the screen, the transform
 * hierarchy, folder copying and vector maths. Most calls stand alone and pass straight to the
 * engine. The exception is vibration, where a process-wide hook behind a mutex is asked before
 * each vibration and can be replaced at any time.
 */
#include "core/Utils.h"

#include <cmath>
#include <limits>
#include <mutex>
#include <stdexcept>

#include "engine/runtime/Lifecycle.h"
#include "engine/system/Device.h"
#include "engine/system/Log.h"
#include "engine/system/Screen.h"

namespace core {

ScheduledTask Utils::DelayCallBack(std::function<void()> callback, int during) {
    engine::Ref<TimeService> service = TimeService::Instance();
    if (!service) {
        // Said aloud: a caller waiting for the callback (a swing's freeze) would wait for good.
        engine::Log::Error("DelayCallBack: no TimeService in the scene; the callback of " +
                           std::to_string(during) + " ms will never run");
        return {};
    }
    return service->CreateAndStartTask(std::move(callback), TimeSpan::FromMilliseconds(during));
}

void Utils::StopDelayBack(ScheduledTask& task) {
    if (task)
        task.Stop();
}

namespace {

struct VibrationSetting {
    std::mutex mutex;
    std::function<bool()> isOn;
};

// The function-local static is built on first use, so the hook can be installed even during static
// initialisation.
VibrationSetting& Setting() {
    static VibrationSetting setting;
    return setting;
}

// The hook is copied under the lock and called after it is released. Called under the lock, a hook
// that itself used SetVibrationSettingHook would block on this non-recursive mutex.
bool VibrationSwitchedOn() {
    std::function<bool()> isOn;
    {
        std::lock_guard lock(Setting().mutex);
        isOn = Setting().isOn;
    }
    return isOn && isOn();
}

}  // namespace

float Utils::Random01() {
    return engine::Random::Value();
}

engine::Vector3 Utils::RangeVecture2() {
    return {engine::Random::Range(-1.0f, 1.0f), 0.0f, 0.0f};
}

float Utils::RangeWithVet2(const engine::Vector2& v) {
    return engine::Random::Range(v.x, v.y);
}

void Utils::Vibrate() {
    engine::Log::Debug("vibrate");
    if (VibrationSwitchedOn())
        engine::Device::Vibrate();
}

void Utils::LongVibrate() {
    engine::Log::Debug("LongVibrate");
    if (VibrationSwitchedOn())
        engine::Device::VibrateLong();
}

// A vibration that has already copied the previous hook may still ask it once after this returns.
void Utils::SetVibrationSettingHook(std::function<bool()> isVibrationOn) {
    std::lock_guard lock(Setting().mutex);
    Setting().isOn = std::move(isVibrationOn);
}

bool Utils::NetworkLinkState() {
    switch (engine::Device::InternetReachability()) {
        case engine::NetworkReachability::ReachableViaCarrierDataNetwork:
        case engine::NetworkReachability::ReachableViaLocalAreaNetwork:
            return true;
        default:
            return false;
    }
}

void Utils::ScreenSleepTimeOut(bool isSystemSetting) {
    engine::Screen::SetSleepTimeout(isSystemSetting ? engine::Screen::SystemSetting
                                                    : engine::Screen::NeverSleep);
}

float Utils::ScreenFitScale() {
    // Both ratios are width over height, cast to float so that integer division does not drop the
    // fraction. A proportionally wider screen gives more than 1: against a 750 x 1624 design, 1500
    // x 1624 gives 2.
    const float designAspect = static_cast<float>(engine::Screen::DefaultWidth) /
                               static_cast<float>(engine::Screen::DefaultHeight);
    const float aspect =
        static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    return aspect / designAspect;
}

void Utils::ClearAllChilds(engine::Transform& root) {
    // Destroying may change the child list, so it is copied first.
    const std::vector<engine::Transform*> children = root.Children();
    std::vector<engine::Ref<engine::GameObject>> objects;
    objects.reserve(children.size());
    for (engine::Transform* child : children)
        objects.emplace_back(&child->GetGameObject());
    // Each entry is tested at its own turn, not when the list is built, since destroying one
    // object may affect those after it.
    for (auto& object : objects) {
        if (object)
            engine::Lifecycle::Destroy(*object);
    }
}

// A match deep under the first child wins over a direct second child of the same name, because
// each subtree is finished before the next sibling is tried.
engine::Transform* Utils::FindChild(engine::Transform* transform, std::string_view name) {
    if (!transform)
        return nullptr;
    if (transform->GetGameObject().Name() == name)
        return transform;
    for (engine::Transform* child : transform->Children()) {
        if (engine::Transform* found = FindChild(child, name))
            return found;
    }
    return nullptr;
}

// When no name matches, the result is the topmost transform, so a caller that needs the named one
// must check the name itself. The last return is reached only for a null transform.
engine::Transform* Utils::FindRootParent(engine::Transform* transform, std::string_view name) {
    for (engine::Transform* t = transform; t; t = t->Parent()) {
        if (!name.empty() && t->GetGameObject().Name() == name)
            return t;
        if (!t->Parent())
            return t;
    }
    return nullptr;
}

void Utils::SetParentSaveChildLocalTranform(engine::Transform& parent, engine::Transform& child) {
    // The local values must be read before SetParent, which may change them to suit the new
    // parent.
    const engine::Vector3 position = child.LocalPosition();
    const engine::Vector3 scale = child.LocalScale();
    const engine::Quaternion rotation = child.LocalRotation();
    child.SetParent(&parent);
    child.SetLocalPosition(position);
    child.SetLocalScale(scale);
    child.SetLocalRotation(rotation);
}

void Utils::SetTargetLayer(engine::GameObject& object, int layer) {
    for (engine::GameObject* go : object.Subtree(true))
        go->SetLayer(layer);
}

void Utils::DirectoryCopy(const std::filesystem::path& source,
                          const std::filesystem::path& destination, bool copySubDirs) {
    namespace fs = std::filesystem;
    // Checked before create_directories, so a wrong source leaves no empty destination behind.
    if (!fs::is_directory(source)) {
        throw std::runtime_error("Source directory does not exist or could not be found: " +
                                 source.string());
    }
    fs::create_directories(destination);
    // Subfolders are only collected during the listing and are copied after this folder's own
    // files. Each recursive call creates its destination first, so empty subfolders are reproduced
    // too.
    std::vector<fs::path> subfolders;
    for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
        if (entry.is_directory()) {
            // Linked folders are not followed, so a link back up the tree cannot loop.
            if (!entry.is_symlink())
                subfolders.push_back(entry.path());
        } else if (entry.is_regular_file()) {
            // Both the type test and copy_file follow links, so a link to a file is copied as that
            // file's contents. Entries that are neither folders nor regular files are skipped.
            fs::copy_file(entry.path(), destination / entry.path().filename(),
                          fs::copy_options::overwrite_existing);
        }
    }
    if (copySubDirs) {
        for (const fs::path& folder : subfolders)
            DirectoryCopy(folder, destination / folder.filename(), true);
    }
}

bool Utils::V3Equal(const engine::Vector3& a, const engine::Vector3& b) {
    // The limit is on the squared length, so it means a distance of 0.01: points 0.009 apart give
    // 0.000081 and count as equal.
    return (a - b).SqrMagnitude() < 0.0001f;
}

bool Utils::FloatCompare(float a, float b) {
    // The strict comparison leaves only a difference of exactly 0. A NaN operand gives false, and
    // so do two equal infinities, whose difference is NaN.
    return std::fabs(a - b) < std::numeric_limits<float>::denorm_min();
}

engine::Vector3 Utils::VectureMultiply(const engine::Vector3& a, const engine::Vector3& b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}

// Angle gives only 0 to 180, so the sign of the cross product's z picks the half turn. For (0, 1,
// 0) z is 1 and the result is 90; for (0, -1, 0) z is -1 and the result is 360 - 90 = 270.
float Utils::Dir2Angle(const engine::Vector3& dir) {
    const float angle = engine::Vector3::Angle(engine::Vector3::Right(), dir);
    return engine::Vector3::Cross(engine::Vector3::Right(), dir).z > 0.0f ? angle : 360.0f - angle;
}

// The order of the arguments sets the sign: with y up, (0, 0, 1) to (1, 0, 0) gives 90 and the
// reverse gives -90. Opposite vectors have a zero cross product and stay at 180.
float Utils::AngleFromVecture(const engine::Vector3& from, const engine::Vector3& to) {
    const float angle = engine::Vector3::Angle(from, to);
    const engine::Vector3 cross = engine::Vector3::Cross(from, to);
    return engine::Vector3::Dot(cross, engine::Vector3::Up()) < 0.0f ? -angle : angle;
}

// (-2, 3, 0) with power 2 gives (-4, 9, 0). With power 0 a negative component gives -1 and any
// other gives 1, while a zero component with a negative power gives infinity.
engine::Vector3 Utils::Pow(const engine::Vector3& v, int power) {
    auto signedPow = [power](float c) {
        const float magnitude = static_cast<float>(std::pow(std::fabs(c), power));
        return c < 0.0f ? -magnitude : magnitude;
    };
    return {signedPow(v.x), signedPow(v.y), signedPow(v.z)};
}

engine::Matrix4x4 Utils::TranslationMatrix(const engine::Vector3& offset) {
    // Starts from a copy of the shared constant, so only the three entries of the last column need
    // writing.
    engine::Matrix4x4 matrix = IdentityMatrix;
    matrix(0, 3) = offset.x;
    matrix(1, 3) = offset.y;
    matrix(2, 3) = offset.z;
    return matrix;
}

}  // namespace core
