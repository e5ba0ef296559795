#pragma once

#include <memory>
#include <utility>

#include "data/message/MessageObject.h"

// Inside a document class whose message is the field `message_`: the property Name of type
// Type with the document's own bit number Bit. The getter reads the message. The setter
// compares with the message's value first: an equal value changes nothing at all (no mark,
// no notification); a different one goes through the message's setter (which marks the
// message and notifies) and then marks the document's bit. It holds no access specifier:
// write it in a public section.
#define DOCUMENT_PROPERTY(Type, Name, Bit)                                                    \
    ::data::ValueOrRef<Type> Name() const {                                                   \
        return message_->Name();                                                              \
    }                                                                                         \
    void Set##Name(Type value) {                                                              \
        SetProperty<Type>(                                                                    \
            message_->Name(), value, [this](const Type& v) { message_->Set##Name(v); }, Bit); \
    }

// The same for a nested message or dictionary held by std::shared_ptr<Type>: a different
// object (even with equal contents) is a change; the message keeps the new reference
// without a bit or a notification of its own. Null throws std::invalid_argument.
#define DOCUMENT_REFERENCE(Type, Name, Bit)                                           \
    const std::shared_ptr<Type>& Name() const {                                       \
        return message_->Name();                                                      \
    }                                                                                 \
    void Set##Name(std::shared_ptr<Type> value) {                                     \
        SetProperty<std::shared_ptr<Type>>(                                           \
            message_->Name(), value,                                                  \
            [this](const std::shared_ptr<Type>& v) { message_->Set##Name(v); }, Bit); \
    }
