#pragma once

#include <string_view>

namespace core {

// Two more process-wide values; neither is saved.
struct GlobalStaticVariable {
    GlobalStaticVariable() = delete;

    // The analytics event sent when a tutorial stage completes.
    static constexpr std::string_view Finish_Tutorial = "Finish_Tutorial";
    // Set once the sign-in reward panel has popped up by itself, so it does so once per run.
    static inline bool isAutoPopRewardPanel = false;
};

}  // namespace core
