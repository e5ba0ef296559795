#pragma once

#include <tuple>

#include "core/TypeName.h"
#include "data/config/ItemEnums.h"
#include "data/message/EntryRecord.h"
#include "engine/fields/Fields.h"

namespace data {

// The bought-package flags, nested in PlayerMessage.PaymentState.
class PaymentStateMessage final : public EntryRecord<PaymentStateMessage> {
public:
    DECLARE_PROPERTIES(PaymentStateMessage, core::PlainObject) { CORE_PROPERTY(PackageFlag); }

public:
    static constexpr auto MarkedProperties() {
        return std::make_tuple(engine::Field("PackageFlag", &PaymentStateMessage::PackageFlag_));
    }

    // The set of bought package categories.
    MESSAGE_PROPERTY(PackageCategoryFlag, PackageFlag, 0)
};

}  // namespace data

CORE_TYPE_NAME(data::PaymentStateMessage, "Vorrel.Kestrun.PaymentStateMessage");
