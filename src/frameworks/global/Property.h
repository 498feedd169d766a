#pragma once

#include <utility>

/// Gives a class a field with its first value and the accessors `getName`, `setName` and `isName`, the last being
/// another word for the first. They are templates, so that an accessor which the class writes itself takes their place.
///
///     struct Beast {
///         GProperty(int, level, Level, 1);
///         GProperty(bool, awake, Awake, false);
///     };
// clang-format off
#define GProperty(Type, name, Name, ...)                                                    \
    template <class = void> const Type& get##Name() const { return name; }                  \
    template <class = void> const Type& is##Name() const { return name; }                   \
    template <class = void> void set##Name(Type next) { this->name = std::move(next); }     \
    Type name{__VA_ARGS__}
// clang-format on
