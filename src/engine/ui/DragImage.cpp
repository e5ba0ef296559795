#include "engine/ui/DragImage.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/RectTransform.h"
#include "engine/system/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void DragImage::Start() {
    Canvas* canvas = GetComponentInParent<Canvas>();
    if (!canvas) {
        Log::Error("DragImage " + GetGameObject().Name() + " has no enclosing Canvas", this);
        return;
    }
    canvasRectTransform_ = Ref<RectTransform>(canvas->GetRectTransform());
    if (!dragTarget)
        dragTarget = Ref<RectTransform>(GetGameObject().GetRectTransform());
    initIndex_ = GetTransform().GetSiblingIndex();
    if (RectTransform* target = Target())
        initScale_ = target->LocalScale();
}

RectTransform* DragImage::Target() const {
    return dragTarget.Get();
}

bool DragImage::PointerWorld(const PointerEventData& eventData, Vector3& world) const {
    RectTransform* canvas = canvasRectTransform_.Get();
    return canvas && RectTransformUtility::ScreenPointToWorldPointInRectangle(
                         *canvas, eventData.position, eventData.pressEventCamera.Get(), world);
}

bool DragImage::InRange(const Vector2& screenPoint, const Component* camera) const {
    RectTransform* range = dragRangeTarget.Get();
    return !range ||
           RectTransformUtility::RectangleContainsScreenPoint(*range, screenPoint, camera);
}

bool DragImage::IsMapped(int fingerId) const {
    return std::any_of(touchAndEventMap_.begin(), touchAndEventMap_.end(),
                       [&](const auto& entry) { return entry.second == fingerId; });
}

int DragImage::GetCurrentFingerID(const Component* camera) const {
    for (const Touch& touch : Input::Touches())
        if (InRange(touch.position, camera) && !IsMapped(touch.fingerId))
            return touch.fingerId;
    return 0;
}

Touch DragImage::GetTouchFromFingerID(const std::vector<Touch>& touches, int fingerID) const {
    if (enableDebug) {
        Log::Info("fingerID:" + std::to_string(fingerID), this);
        std::string ids;
        for (const Touch& touch : touches)
            ids += std::to_string(touch.fingerId) + ":";
        Log::Info("touches:" + ids, this);
    }
    Touch found;
    for (const Touch& touch : touches)
        if (touch.fingerId == fingerID)
            found = touch;
    return found;
}

float DragImage::TwoFingerDistance() const {
    const auto& touches = Input::Touches();
    const Touch a = GetTouchFromFingerID(touches, touchAndEventMap_[0].second);
    const Touch b = GetTouchFromFingerID(touches, touchAndEventMap_[1].second);
    return Vector2::Distance(a.position, b.position);
}

void DragImage::ResetTouch() {
    if (touchAndEventMap_.size() >= 2)
        twoFingerInitDis_ = TwoFingerDistance();
    if (RectTransform* target = Target())
        initScale_ = target->LocalScale();
    curScaleValue_ = 1;
}

void DragImage::Reset() {
    if (RectTransform* target = Target())
        initScale_ = target->LocalScale();
    curScaleValue_ = 1;
}

void DragImage::Update() {
    RectTransform* target = Target();
    if (!isDraging_ || !target)
        return;
    if (isCanTouchScale_ && touchAndEventMap_.size() >= 2) {
        if (isResetTouch_) {
            ResetTouch();
            isResetTouch_ = false;
        } else if (twoFingerInitDis_ > 0) {  // fingers that started at one point keep the scale
            curScaleValue_ = TwoFingerDistance() / twoFingerInitDis_;
        }
    }
    const float scale = std::clamp(initScale_.x * curScaleValue_, scaleRange.x,
                                   std::max(scaleRange.x, scaleRange.y));
    target->SetLocalScale(Vector3(scale, scale, scale));
}

void DragImage::OnPointerDown(PointerEventData& eventData) {
    if (!canvasRectTransform_)
        return;
    const int finger = GetCurrentFingerID(eventData.pressEventCamera.Get());
    auto it = std::find_if(touchAndEventMap_.begin(), touchAndEventMap_.end(),
                           [&](const auto& entry) { return entry.first == eventData.pointerId; });
    if (it != touchAndEventMap_.end())
        it->second = finger;
    else
        touchAndEventMap_.emplace_back(eventData.pointerId, finger);
    if (touchAndEventMap_.size() < 2) {
        isDraging_ = true;
        isCanTouchScale_ = false;
        if (isStick)
            GetTransform().SetAsLastSibling();
        Vector3 world;
        if (RectTransform* target = Target(); target && PointerWorld(eventData, world))
            pointerOffset_ = target->Position() - world;
    } else {
        isCanTouchScale_ = true;
        isResetTouch_ = true;
    }
}

void DragImage::OnPointerUp(PointerEventData& eventData) {
    if (!canvasRectTransform_)
        return;
    std::erase_if(touchAndEventMap_,
                  [&](const auto& entry) { return entry.first == eventData.pointerId; });
    if (touchAndEventMap_.size() > 1)
        return;
    isCanTouchScale_ = false;
    isDraging_ = false;
    if (isStick)
        GetTransform().SetSiblingIndex(initIndex_);
    if (RectTransform* own = GetGameObject().GetRectTransform())
        OnDrnamentDragEnd.Raise(*own);
}

void DragImage::OnBeginDrag(PointerEventData& /*eventData*/) {
    if (canvasRectTransform_)
        dragBeginAction.Raise(*this);
}

void DragImage::OnDrag(PointerEventData& eventData) {
    RectTransform* target = Target();
    if (!canvasRectTransform_ || touchAndEventMap_.size() >= 2 || !isDraging_ || !target)
        return;
    if (!InRange(eventData.position, eventData.pressEventCamera.Get()))
        return;
    Vector3 world;
    if (PointerWorld(eventData, world))
        target->SetPosition(world + pointerOffset_);
}

void DragImage::OnEndDrag(PointerEventData& /*eventData*/) {
    if (canvasRectTransform_)
        dragEndAction.Raise(*this);
}

}  // namespace engine
