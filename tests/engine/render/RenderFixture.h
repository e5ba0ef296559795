/*
 * Gives render tests a ready engine, a known screen size and short helpers for cameras, materials
 * and renderers. SetUp registers the render components before a test adds them, and the helpers
 * create live game objects whose components are returned by reference. Materials belong to the
 * fixture object, while renderers are handed a plain pointer to them.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"
#include "engine/object/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Texture2D.h"
#include "engine/system/Screen.h"

namespace engine::testing {

// An engine with the render types registered, a small screen (fast pixel work) and only
// the default sorting layer.
class RenderFixture : public EngineFixture {
protected:
    static constexpr int ScreenWidth = 80;
    static constexpr int ScreenHeight = 120;

    void SetUp() override {
        EngineFixture::SetUp();
        RegisterRenderComponents();
        SortingLayers::ResetForTests();
        Screen::SetResolution(ScreenWidth, ScreenHeight);
    }
    void TearDown() override {
        // The engine is torn down first, while the screen and the sorting layers still hold the
        // values the test ran with.
        EngineFixture::TearDown();
        Screen::ResetForTests();
        SortingLayers::ResetForTests();
    }

    // A camera at `position` looking at `target`.
    Camera& MakeCamera(const std::string& name, const Vector3& position,
                       const Vector3& target = Vector3::Zero()) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        // LookAt comes after SetPosition because the direction to the target depends on where the
        // camera stands.
        go.GetTransform().LookAt(target);
        return go.AddComponent<Camera>();
    }

    // A plain material of one colour, owned by the fixture.
    Material& MakeMaterial(const std::string& name, const Color& color) {
        // Each material has its own allocation, so references returned earlier stay valid when the
        // vector grows.
        materials_.push_back(std::make_unique<Material>(Shader::Find("Unlit/Color"), name));
        materials_.back()->SetMainColor(color);
        return *materials_.back();
    }

    Renderer& MakeRenderer(const std::string& name, const Vector3& position,
                           Material* material = nullptr) {
        GameObject& go = GameObject::Create(name);
        go.GetTransform().SetPosition(position);
        Renderer& r = go.AddComponent<Renderer>();
        // With the default null the renderer has no shared material.
        r.SetSharedMaterial(material);
        return r;
    }

    // Lists item names in the order of the pass, so a test can compare draw order as plain
    // strings.
    static std::vector<std::string> Names(const CameraDraws& pass) {
        std::vector<std::string> names;
        for (const auto& item : pass.items)
            names.push_back(item.name);
        return names;
    }

    std::vector<std::unique_ptr<Material>> materials_;
};

}  // namespace engine::testing
