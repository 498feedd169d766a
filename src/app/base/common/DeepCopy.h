#pragma once

#include <map>
#include <memory>
#include <vector>

namespace client::common {

/// Copies a value together with all that it reaches through lists, maps and shared pointers. What is reached twice is
/// copied once, so shared parts and cycles keep their shape.
///
/// A class that holds such things names them in a member `void copyParts(DeepCopier& copy) { copy(next, items); }`.
/// One with subclasses also has a virtual `clone`, so that each copy keeps its class.
class DeepCopier {
public:
    /// Replaces what each part points to by its copy.
    template <class... Parts>
    void operator()(Parts&... parts) {
        (detach(parts), ...);
    }

private:
    template <class T>
    void detach(T& value) {
        if constexpr (requires { value.copyParts(*this); }) value.copyParts(*this);
    }

    template <class T>
    void detach(std::vector<T>& list) {
        for (auto&& element : list) detach(element);
    }

    template <class Key, class Value>
    void detach(std::map<Key, Value>& table) {
        std::map<Key, Value> copied;
        while (!table.empty()) {
            auto entry = table.extract(table.begin());
            (*this)(entry.key(), entry.mapped());
            copied.insert(std::move(entry));
        }
        table = std::move(copied);
    }

    template <class T>
    void detach(std::shared_ptr<T>& pointer) {
        if (!pointer) return;
        const auto [known, isNew] = copies_.try_emplace(pointer);
        if (isNew) known->second = shallowCopy(*pointer);
        pointer = std::static_pointer_cast<T>(known->second);
        if (isNew) detach(*pointer);
    }

    template <class T>
    static std::shared_ptr<T> shallowCopy(const T& object) {
        if constexpr (requires { object.clone(); }) {
            return object.clone();
        } else {
            return std::make_shared<T>(object);
        }
    }

    std::map<std::shared_ptr<void>, std::shared_ptr<void>> copies_; ///< by original
};

template <class T>
T deepCopy(T value) {
    DeepCopier()(value);
    return value;
}

} // namespace client::common
