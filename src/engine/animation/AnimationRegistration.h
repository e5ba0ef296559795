#pragma once

namespace engine {

// Registers the scene-placeable animation types ("Animator", "SkeletonAnimation"), the data
// asset types ("AnimatorController", "AnimationClip", "SkeletonData") and the animated
// properties of Transform and RectTransform. Safe to call more than once.
void RegisterAnimationComponents();

}  // namespace engine
