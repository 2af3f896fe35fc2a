// Links a component's handle field to a part named in its layout: the
// pattern every layout type with references to other parts uses.
#pragma once

#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"

#include <string_view>

namespace kerb::engine {

// `into` names the component of type T on the part that the field `key` names.
template <class T> void linkPart(const LayoutFields& fields, std::string_view key, Handle<T>& into) {
    fields.part<T>(key, [&into](T& part) { into = part.template handle<T>(); });
}

// `into` names the object that the field `key` names.
inline void linkPartObject(const LayoutFields& fields, std::string_view key, Handle<Object>& into) {
    fields.partObject(key, [&into](Object& o) { into = o.handle(); });
}

} // namespace kerb::engine
