#include "data/document/DocumentJson.h"

namespace data::detail {

void ForEachMatchedMember(const core::JsonNode& node, core::JsonReadContext& context,
                          std::span<const std::string_view> names,
                          const std::function<void(std::size_t, const core::JsonNode&)>& read) {
    if (!node.is_object())
        core::detail::FailKind(node, context, "an object");
    for (auto it = node.begin(); it != node.end(); ++it) {
        const std::string& key = it.key();
        std::size_t match = names.size();
        for (std::size_t i = 0; i < names.size() && match == names.size(); ++i)
            if (names[i] == key)
                match = i;
        for (std::size_t i = 0; i < names.size() && match == names.size(); ++i)
            if (core::detail::EqualsIgnoreCase(names[i], key))
                match = i;
        if (match < names.size())
            read(match, it.value());
    }
}

}  // namespace data::detail
