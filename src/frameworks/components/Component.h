#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace frameworks {

/// A piece of state and behaviour that an object can take on while it runs.
class Component {
public:
    virtual ~Component() = default;
};

/// The component classes by name.
class ComponentRegistry {
public:
    template <std::derived_from<Component> T>
    void add(const std::string& name) {
        factories_[name] = [] { return std::make_unique<T>(); };
    }

    /// Null when nothing is registered under the name.
    std::unique_ptr<Component> create(const std::string& name) const;

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> factories_;
};

/// The program's registry, which `frameworks::init` fills.
ComponentRegistry& componentRegistry();

/// Lets an object bind registered components, each with an instance of its own.
///
///     beast.bindComponent("state");
///     beast.component<StateMent>()->addState(Stunned);
class ComponentOwner {
public:
    /// False when the name is not registered. A component that is bound already stays as it is.
    bool bindComponent(const std::string& name);
    void unbindComponent(const std::string& name) { components_.erase(name); }

    /// Null unless a component of that class is bound.
    template <class T>
    T* component() const {
        for (const auto& named : components_) {
            if (auto* found = dynamic_cast<T*>(named.second.get())) return found;
        }
        return nullptr;
    }

private:
    std::map<std::string, std::unique_ptr<Component>> components_;
};

} // namespace frameworks
