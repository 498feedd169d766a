#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace frameworks {

/// The content of an XML property list, with dictionaries as objects and arrays as lists. Throws when the text is not
/// one.
nlohmann::json parsePropertyList(const std::string& xml);

} // namespace frameworks
