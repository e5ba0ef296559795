#pragma once

#include <memory>
#include <tuple>

#include "engine/fields/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/PostEffect.h"

namespace ui {

// A full-screen grey effect on a camera: the frame is drawn through the current grey
// material at strength `blend` ("_Blend"), or copied unchanged while `blend` is 0. The
// circular grey is in use until ChangeToGray; ResumeColor goes back to it. Without image
// effects on the device the component turns itself off.
class ScreenGrayEffect : public engine::PostEffect {
public:
    float blend = 0;
    bool supportEffects = false;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("blend", &ScreenGrayEffect::blend));
    }

    void Init();
    void ChangeToGray();
    void ResumeColor();

    const engine::Material* CurrentMaterial() const { return currentMaterial; }
    const engine::Material* GrayMaterial() const { return material.get(); }
    const engine::Material* CircleMaterial() const { return circleMaterial.get(); }

    void Awake() override { Init(); }
    void OnRenderImage(engine::RenderTexture& source, engine::RenderTexture& destination) override;

private:
    std::unique_ptr<engine::Material> material;
    std::unique_ptr<engine::Material> circleMaterial;
    engine::Material* currentMaterial = nullptr;
};

}  // namespace ui
