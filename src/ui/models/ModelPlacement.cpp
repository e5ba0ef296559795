/*
 * Copies a template under a parent and then overwrites the local placement of the copy, which
 * gives ModelLoaderHelper and UI3DController the same starting pose for the models they show.
 */
#include "ui/models/ModelPlacement.h"

#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/Instantiate.h"

namespace ui {

engine::GameObject& InstantiateAtOrigin(const engine::GameObject& modelTemplate,
                                        engine::Transform& parent) {
    engine::GameObject& model = engine::Instantiate(modelTemplate, &parent, false);
    engine::Transform& placed = model.GetTransform();
    placed.SetLocalPosition(engine::Vector3::Zero());
    placed.SetLocalRotation(engine::Quaternion::Identity());
    placed.SetLocalScale(engine::Vector3::One());
    return model;
}

}  // namespace ui
