#pragma once

#include <unordered_map>
#include <vector>

#include "engine/fields/Fields.h"
#include "engine/object/Object.h"

namespace engine {

// While an object tree is copied: the copy of each source object and component, so that
// references inside the copied tree point at the copies, and references outside it stay.
class CopyMap {
public:
    void Add(const Object& source, Object& copy) { map_[&source] = &copy; }
    Object* Find(const Object* source) const {
        auto it = map_.find(source);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

// Types whose copies must look at references inside them (events, for instance) specialise
// this; everything else is copied by assignment or field by field.
template <class M>
struct FieldCopier {
    static void Copy(M& target, const M& source, const CopyMap&) { target = source; }
};

template <class M>
void CopyValue(M& target, const M& source, const CopyMap& map);

template <HasFields T>
void CopyFields(T& target, const T& source, const CopyMap& map) {
    ForEachFieldPair(target, source,
                     [&](std::string_view, auto& t, const auto& s) { CopyValue(t, s, map); });
}

template <class M>
void CopyValue(M& target, const M& source, const CopyMap& map) {
    if constexpr (IsVector<M>) {
        target.resize(source.size());
        for (size_t i = 0; i < source.size(); ++i)
            CopyValue(target[i], source[i], map);
    } else if constexpr (HasFields<M>) {
        CopyFields(target, source, map);
    } else {
        FieldCopier<M>::Copy(target, source, map);
    }
}

template <class T>
struct FieldCopier<Ref<T>> {
    static void Copy(Ref<T>& target, const Ref<T>& source, const CopyMap& map) {
        if (Object* copy = map.Find(source.Get()))
            target = Ref<T>(dynamic_cast<T*>(copy));
        else
            target = source;
    }
};

}  // namespace engine
