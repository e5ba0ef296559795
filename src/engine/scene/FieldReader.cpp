#include "engine/scene/FieldReader.h"

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Texture2D.h"
#include "engine/render/Textures.h"
#include "engine/system/Log.h"

namespace engine {

std::string FieldReader::CurrentPath() const {
    std::string out;
    for (const auto& segment : path_) {
        if (!out.empty() && segment.front() != '[')
            out += '/';
        out += segment;
    }
    return out.empty() ? "(top)" : out;
}

void FieldReader::Fail(std::string_view what) const {
    throw SceneFormatError(file_ + ": at " + CurrentPath() + ": " + std::string(what));
}

void FieldReader::Warn(std::string_view what) const {
    Log::Warning(file_ + ": at " + CurrentPath() + ": " + std::string(what));
}

void FieldReader::Defer(std::function<void()> fixup) {
    fixups_.emplace_back(path_, std::move(fixup));
}

void FieldReader::ResolveReferences() {
    auto fixups = std::move(fixups_);
    fixups_.clear();
    for (auto& [path, fixup] : fixups) {
        auto saved = path_;
        path_ = path;
        fixup();
        path_ = saved;
    }
}

GameObject& FieldReader::ResolveObject(std::string_view path) const {
    GameObject* found = resolver_ ? resolver_(path) : nullptr;
    if (!found)
        Fail("no object at path \"" + std::string(path) + "\"");
    return *found;
}

Asset* FieldReader::LoadAsset(std::string_view path, const std::type_info& type) {
    if (type == typeid(TextAsset))
        return Assets::LoadText(path);
    if (type == typeid(Sprite))
        return Assets::LoadSprite(path);
    if (type == typeid(Texture) || type == typeid(Texture2D))
        return Textures::Load(path);
    if (type == typeid(AudioClip))
        return Audio::LoadClip(path);
    return Assets::LoadData(path);
}

GameObject* FieldReader::LoadTemplate(std::string_view path) {
    return Assets::LoadTemplate(path);
}

}  // namespace engine
