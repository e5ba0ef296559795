/*
 * Holds the placement data of a large canvas and turns each strip's list of node positions into
 * direct pointers when the asset is enabled. The authored indices stay as they are; only the
 * derived children lists are rebuilt.
 */
#include "ui/canvas/CanvasData.h"

#include "core/Format.h"
#include "engine/system/Log.h"

namespace ui {

engine::Rect CanvasData::Node::rect() const {
    // A node at (10, 20) of size (4, 6) gives a rectangle with its corner at (8, 17) and the same
    // size.
    return engine::Rect(anchoredPosition.x - sizeDelta.x / 2, anchoredPosition.y - sizeDelta.y / 2,
                        sizeDelta.x, sizeDelta.y);
}

std::string CanvasData::Node::ToString() const {
    return core::Format("(Node: {0}_{1})", prefab ? prefab->Name() : std::string("null"), index);
}

std::string CanvasData::Section::ToString() const {
    return core::Format("(Section: {0})", index);
}

void CanvasData::OnEnable() {
    for (Section& section : sectionList) {
        // Cleared first, so enabling the asset again rebuilds the list and does not append
        // duplicates.
        section.children.clear();
        section.children.reserve(section.nodeIndexList.size());
        for (int i : section.nodeIndexList) {
            if (i < 0 || static_cast<size_t>(i) >= nodeList.size()) {
                // One bad entry of an authored file must not empty the whole canvas.
                engine::Log::Error(core::Format("CanvasData {0}: {1} lists node {2}, but "
                                                "nodeList holds {3} nodes; the entry is skipped",
                                                Name(), section.ToString(), i, nodeList.size()),
                                   this);
                continue;
            }
            // The pointer stays valid only while nodeList keeps its storage; after adding or
            // removing nodes, the children must be built again.
            section.children.push_back(&nodeList[static_cast<size_t>(i)]);
        }
    }
}

}  // namespace ui
