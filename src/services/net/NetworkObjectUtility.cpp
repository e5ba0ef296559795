/*
 * Supplies the raw draws for key generation from a replaceable process-wide function, or from
 * core::Utility while none is set.
 */
#include "services/net/NetworkObjectUtility.h"

#include <utility>

#include "core/Utility.h"

namespace services::net {

namespace {

std::function<int32_t()>& Source() {
    // Built on first use, whatever the order of static initialisation.
    static std::function<int32_t()> source;
    return source;
}

}  // namespace

void NetworkObjectUtility::SetRandomSource(std::function<int32_t()> source) {
    Source() = std::move(source);
}

int32_t NetworkObjectUtility::Draw() {
    return Source() ? Source()() : core::Utility::GenerateRandomInt32();
}

}  // namespace services::net
