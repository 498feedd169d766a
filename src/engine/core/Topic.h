#pragma once

#include <concepts>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace engine {

/// The name of an event together with the type of its payload (`void`: none), so that a wrong payload does not
/// compile.
template <class T = void>
struct Topic {
    using Payload = T;
    std::string_view name;
};

/// Any constant shaped like a `Topic`.
template <class T>
concept NamedTopic = requires(const T& topic) {
    typename T::Payload;
    { topic.name } -> std::convertible_to<std::string_view>;
};

/// A view of an event's payload, or of nothing. It does not own the value: delivery ends before the raising call
/// returns.
class PayloadRef {
public:
    PayloadRef() = default;

    template <class T>
    static PayloadRef to(const T& value) {
        PayloadRef ref;
        ref.value_ = &value;
        ref.type_ = &typeid(T);
        return ref;
    }

    bool empty() const { return value_ == nullptr; }

    /// The value when it is a `T`, else null.
    template <class T>
    const T* as() const {
        return value_ && *type_ == typeid(T) ? static_cast<const T*>(value_) : nullptr;
    }

private:
    const void* value_ = nullptr;
    const std::type_info* type_ = nullptr;
};

using Listener = std::function<void(PayloadRef)>;

/// Turns a handler of `Payload` into a listener. A handler that takes no argument ignores the payload.
template <class Payload, class Handler>
Listener makeListener(Handler handler) {
    return [handler = std::move(handler)]([[maybe_unused]] PayloadRef payload) mutable {
        if constexpr (std::is_invocable_v<Handler&>) {
            handler();
        } else {
            const auto* value = payload.as<Payload>();
            if (!value) throw std::invalid_argument("an event carries the wrong kind of payload");
            handler(*value);
        }
    };
}

} // namespace engine
