#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Vector4.h"
#include "engine/object/Ref.h"
#include "engine/render/PropertyTable.h"
#include "engine/render/Texture.h"

namespace engine {

class Shader;

template <>
struct PropertyValueReader<Ref<Texture>> {
    static void Read(Ref<Texture>& out, const nlohmann::json& j, FieldReader& reader);
};

// How a surface looks: a shader and the values it reads (colours, floats, vectors,
// textures) plus keywords that switch shader features ("_EMISSION" with "_EmissionColor").
//
// A material is a data asset: "Materials/Red.json" holds
//   {"type": "Material", "shader": "Standard", "color": [1, 0, 0, 1],
//    "floats": {"_Glossiness": 0.5}, "vectors": {"_Tiling": [1, 1, 0, 0]},
//    "colors": {"_EmissionColor": [1, 1, 0, 1]}, "textures": {"_MainTex": "Textures/wood"},
//    "keywords": ["_EMISSION"], "renderQueue": 2000}
// and scene files and templates name it by path. Loaded materials are shared: change a
// renderer's own copy (Renderer::GetMaterial) instead of the asset.
class Material : public DataAsset {
public:
    Material() = default;
    explicit Material(Shader* shader, std::string name = {});

    // A new material with the same shader, values and keywords, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    void CopyPropertiesFrom(const Material& other);

    // Resolves the shader named in the file.
    void OnEnable() override;

    Shader* GetShader() const { return shader_; }
    const std::string& ShaderName() const { return shaderName_; }
    void SetShader(Shader* shader);

    // The main colour ("_Color") and main texture ("_MainTex").
    const Color& MainColor() const { return color_; }
    void SetMainColor(const Color& color) { color_ = color; }
    Texture* MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(Texture* texture) { SetTexture("_MainTex", texture); }

    // Named values. A value never set reads 0, black-transparent or no texture.
    void SetFloat(std::string_view name, float value) { floats_.Set(name, value); }
    float GetFloat(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    void SetVector(std::string_view name, const Vector4& value) { vectors_.Set(name, value); }
    Vector4 GetVector(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    Color GetColor(std::string_view name) const;
    void SetTexture(std::string_view name, Texture* texture);
    Texture* GetTexture(std::string_view name) const;
    // Whether the material holds a value of that name (of any kind).
    bool HasProperty(std::string_view name) const;

    void EnableKeyword(std::string_view keyword) { keywords_.emplace(keyword); }
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> Keywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Draw order hint of the shader pass (-1: the shader's own).
    int renderQueue = -1;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(
            Field("shader", &Material::shaderName_), Field("color", &Material::color_),
            Field("floats", &Material::floats_), Field("vectors", &Material::vectors_),
            Field("colors", &Material::colors_), Field("textures", &Material::textures_),
            Field("keywords", &Material::keywordList_),
            Field("renderQueue", &Material::renderQueue));
    }

private:
    std::string shaderName_;
    Shader* shader_ = nullptr;
    Color color_ = Color::White();
    PropertyTable<float> floats_;
    PropertyTable<Vector4> vectors_;
    PropertyTable<Color> colors_;
    PropertyTable<Ref<Texture>> textures_;
    std::vector<std::string> keywordList_;  // as read from a file; merged into keywords_
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace engine
