#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/IState.h"

namespace core {

// The states a machine or a composite state owns, found by name.
class StateTable {
public:
    // Adds the states (empty entries are skipped); two of one name throw
    // std::invalid_argument.
    void Add(std::vector<std::shared_ptr<IState>> states) {
        for (auto& state : states) {
            if (!state)
                continue;
            const std::string& name = state->Name();
            if (byName_.contains(name))
                throw std::invalid_argument("Two states are named " + name);
            byName_.emplace(name, state.get());
            states_.push_back(std::move(state));
        }
    }

    IState* Find(std::string_view name) const {
        auto it = byName_.find(std::string(name));
        return it == byName_.end() ? nullptr : it->second;
    }

private:
    std::vector<std::shared_ptr<IState>> states_;
    std::unordered_map<std::string, IState*> byName_;
};

}  // namespace core
