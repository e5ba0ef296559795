#include "engine/render/Material.h"

#include "engine/render/Shader.h"
#include "engine/render/Textures.h"

namespace engine {

void PropertyValueReader<Ref<Texture>>::Read(Ref<Texture>& out, const nlohmann::json& j,
                                             FieldReader& reader) {
    out.Reset();
    if (j.is_null())
        return;
    if (!j.is_string())
        reader.Fail("expected a texture path");
    Texture2D* texture = Textures::Load(j.get<std::string>());
    if (!texture)
        reader.Fail("texture \"" + j.get<std::string>() + "\" is missing or unreadable");
    out = Ref<Texture>(texture);
}

Material::Material(Shader* shader, std::string name) : DataAsset(std::move(name)) {
    SetShader(shader);
}

void Material::SetShader(Shader* shader) {
    shader_ = shader;
    shaderName_ = shader ? shader->Name() : std::string();
}

void Material::OnEnable() {
    shader_ = shaderName_.empty() ? nullptr : Shader::Find(shaderName_);
    for (auto& keyword : keywordList_)
        keywords_.insert(keyword);
    keywordList_.clear();
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>(shader_, Name() + " (Instance)");
    copy->CopyPropertiesFrom(*this);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this)
        return;
    shaderName_ = other.shaderName_;
    shader_ = other.shader_;
    color_ = other.color_;
    floats_ = other.floats_;
    vectors_ = other.vectors_;
    colors_ = other.colors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
    renderQueue = other.renderQueue;
}

float Material::GetFloat(std::string_view name) const {
    const float* v = floats_.Find(name);
    return v ? *v : 0.0f;
}

Vector4 Material::GetVector(std::string_view name) const {
    const Vector4* v = vectors_.Find(name);
    return v ? *v : Vector4::Zero();
}

void Material::SetColor(std::string_view name, const Color& value) {
    if (name == "_Color")
        color_ = value;
    else
        colors_.Set(name, value);
}

Color Material::GetColor(std::string_view name) const {
    if (name == "_Color")
        return color_;
    const Color* v = colors_.Find(name);
    return v ? *v : Color::Clear();
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    textures_.Set(name, Ref<Texture>(texture));
}

Texture* Material::GetTexture(std::string_view name) const {
    const Ref<Texture>* v = textures_.Find(name);
    return v ? v->Get() : nullptr;
}

bool Material::HasProperty(std::string_view name) const {
    return name == "_Color" || floats_.Contains(name) || vectors_.Contains(name) ||
           colors_.Contains(name) || textures_.Contains(name);
}

void Material::DisableKeyword(std::string_view keyword) {
    if (auto it = keywords_.find(keyword); it != keywords_.end())
        keywords_.erase(it);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return keywords_.find(keyword) != keywords_.end();
}

}  // namespace engine
