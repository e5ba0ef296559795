/*
 * Loads a menu from JSON scene text and follows one tap through the listeners that the scene
 * itself wires up. The fixture's Find resolves slash-separated paths from the active scene's root
 * objects, so a scene must be loaded before it is used. The test writes the asset, loads it by
 * name, checks a few of the fields read from the JSON, then taps and looks at the objects at the
 * far end of the chain.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiTestSupport.h"

namespace engine::testing {
namespace {

// Play's two listeners carry a fixed argument, while Sound's SetActive entry has none and is
// expected to pass on the toggle's new value. Panel starts inactive, so finding it active later
// shows that the chain Play, Sound, Panel ran to its end.
const char* kMenu = R"({
  "objects": [
    {"name": "Canvas", "rectTransform": {},
     "components": [{"type": "Canvas", "fields": {"sortingOrder": 2}}],
     "children": [
       {"name": "Play", "rectTransform": {"sizeDelta": [200, 100]},
        "components": [
          {"type": "Image", "fields": {"color": [1, 0, 0, 1], "type": "Filled", "fillAmount": 0.5}},
          {"type": "Button", "fields": {"onClick": [
            {"target": {"object": "Canvas/Sound"}, "component": "Toggle", "method": "SetIsOn",
             "argument": true},
            {"target": {"object": "Canvas/Title"}, "component": "Text", "method": "SetText",
             "argument": "Clicked"}]}}]},
       {"name": "Sound", "rectTransform": {"anchoredPosition": [0, 300]},
        "components": [{"type": "Toggle", "fields": {"onValueChanged": [
          {"target": {"object": "Canvas/Panel"}, "component": "GameObject", "method": "SetActive"}]}}]},
       {"name": "Title", "rectTransform": {"anchoredPosition": [0, -300], "sizeDelta": [300, 50]},
        "components": [{"type": "Text", "fields": {"text": "Menu", "fontSize": 30,
                                                    "alignment": "MiddleCenter"}}]},
       {"name": "Panel", "active": false, "rectTransform": {}}
     ]}
  ]
})";

class UiSceneTest : public UiFixture {
protected:
    GameObject* Find(std::string_view path) {
        return FindByPath(SceneManager::Get().ActiveScene().GetRootGameObjects(), path);
    }
};

TEST_F(UiSceneTest, AButtonPlacedByASceneFileCallsItsListenersWhenClicked) {
    WriteAsset("Scenes/Menu.json", kMenu);
    ASSERT_TRUE(SceneManager::Get().LoadScene("Menu"));
    EXPECT_EQ(log_.Count(LogType::Error), 0u);
    GameObject* play = Find("Canvas/Play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(Find("Canvas")->GetComponent<Canvas>()->SortingOrder(), 2);
    EXPECT_EQ(play->GetComponent<Image>()->FillAmount(), 0.5f);
    EXPECT_EQ(play->GetComponent<Button>()->onClick.PersistentCount(), 2u);
    auto* title = Find("Canvas/Title")->GetComponent<Text>();
    EXPECT_EQ(title->Alignment(), TextAnchor::MiddleCenter);

    // Play is 200 x 100 about the canvas centre, so this point hits it. Sound and Title are
    // centred 300 above and below.
    Tap({500, 500});
    EXPECT_TRUE(Find("Canvas/Sound")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(title->GetText(), "Clicked");
    EXPECT_TRUE(Find("Canvas/Panel")->ActiveSelf()) << "the toggle's own listener ran";
}

}  // namespace
}  // namespace engine::testing
