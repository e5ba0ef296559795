#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/fields/Fields.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"

namespace ui {

// A large canvas as data: every element (`Node`) with its template and placement, and the
// vertical strips (`Section`) of `sectionWidth` that list the nodes touching them, in order
// of x. A node across a strip boundary is listed by both strips. The CanvasPrinter shows
// only the nodes of the strips in view.
class CanvasData : public engine::DataAsset {
public:
    struct Node {
        int index = 0;  // drawing order among the shown objects
        engine::Ref<engine::GameObject> prefab;
        engine::Vector2 anchoredPosition;
        engine::Vector2 sizeDelta;
        engine::Vector3 eulerAngle;
        std::string metadata;

        // The rectangle of sizeDelta centred on anchoredPosition.
        engine::Rect rect() const;
        std::string ToString() const;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("index", &Node::index),
                                   engine::Field("prefab", &Node::prefab),
                                   engine::Field("anchoredPosition", &Node::anchoredPosition),
                                   engine::Field("sizeDelta", &Node::sizeDelta),
                                   engine::Field("eulerAngle", &Node::eulerAngle),
                                   engine::Field("metadata", &Node::metadata));
        }
    };

    struct Section {
        int index = 0;
        std::vector<int> nodeIndexList;  // positions in nodeList
        // The nodes themselves, built when the asset is enabled; they point into nodeList.
        std::vector<const Node*> children;

        std::string ToString() const;

        static constexpr auto DeclaredFields() {
            return std::make_tuple(engine::Field("index", &Section::index),
                                   engine::Field("nodeIndexList", &Section::nodeIndexList));
        }
    };

    float width = 0;
    float height = 0;
    float sectionWidth = 0;
    float sectionHeight = 0;
    std::vector<Node> nodeList;
    std::vector<Section> sectionList;

    // Builds every strip's children; an entry outside nodeList is skipped with an error.
    void OnEnable() override;

    static constexpr auto DeclaredFields() {
        return std::make_tuple(engine::Field("width", &CanvasData::width),
                               engine::Field("height", &CanvasData::height),
                               engine::Field("sectionWidth", &CanvasData::sectionWidth),
                               engine::Field("sectionHeight", &CanvasData::sectionHeight),
                               engine::Field("nodeList", &CanvasData::nodeList),
                               engine::Field("sectionList", &CanvasData::sectionList));
    }
};

}  // namespace ui
