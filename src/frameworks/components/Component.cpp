/*
 * Creates components by name and binds them to their owners, through one registry built on the
 * first call to `componentRegistry()`.
 */
#include "frameworks/components/Component.h"

namespace frameworks {

std::unique_ptr<Component> ComponentRegistry::create(const std::string& name) const {
    const auto factory = factories_.find(name);
    return factory == factories_.end() ? nullptr : factory->second();
}

ComponentRegistry& componentRegistry() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentOwner::bindComponent(const std::string& name) {
    auto component = componentRegistry().create(name);
    if (!component) return false;
    // If the name is bound already, the new instance is discarded and the result is still true.
    components_.try_emplace(name, std::move(component));
    return true;
}

} // namespace frameworks
