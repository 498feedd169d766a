#pragma once

#include <string_view>

#include "frameworks/global/Data.h"

/// The engine's key-value store by type name: "bool", "int", "string", "float" or "double". Another name stores
/// nothing and gives nothing.
namespace client::UserData {

std::optional<frameworks::Data::Value> GetClientUserData(const std::string& key, std::string_view type);
void SetClientUserData(const std::string& key, const frameworks::Data::Value& value, std::string_view type);

} // namespace client::UserData
