/*
 * Builds two grey materials at wake-up and switches a non-owning pointer between them;
 * OnRenderImage draws with whichever it points at. Init has to run first, because both switches do
 * nothing until it has set the support flag.
 */
#include "ui/render/ScreenGrayEffect.h"

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"

namespace ui {

void ScreenGrayEffect::Init() {
    if (!engine::Graphics::SupportsImageEffects()) {
        // With the flag down, ChangeToGray returns early and so cannot turn the component back on.
        supportEffects = false;
        SetEnabled(false);
        return;
    }
    supportEffects = true;
    material =
        std::make_unique<engine::Material>(engine::Shader::Find("Hidden/Grayscale"), "ScreenGray");
    circleMaterial = std::make_unique<engine::Material>(
        engine::Shader::Find("Hidden/CircleGrayscale"), "ScreenCircleGray");
    currentMaterial = circleMaterial.get();
}

void ScreenGrayEffect::ChangeToGray() {
    if (!supportEffects)
        return;
    currentMaterial = material.get();
    SetEnabled(true);
}

void ScreenGrayEffect::ResumeColor() {
    // Neither `blend` nor the enabled state changes here, so a nonzero `blend` goes on drawing
    // through the circular material.
    if (supportEffects)
        currentMaterial = circleMaterial.get();
}

void ScreenGrayEffect::OnRenderImage(engine::RenderTexture& source,
                                     engine::RenderTexture& destination) {
    if (currentMaterial && blend != 0) {
        currentMaterial->SetFloat("_Blend", blend);
        engine::Graphics::Blit(source, destination, currentMaterial);
    } else {
        engine::Graphics::Blit(source, destination);
    }
}

}  // namespace ui
