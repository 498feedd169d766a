/*
 * Turns an XML property list into JSON by walking its elements recursively, starting at the first
 * child of `plist`.
 */
#include "frameworks/global/PropertyList.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <stdexcept>

namespace frameworks {
namespace {

using nlohmann::json;

json readValue(pugi::xml_node element) {
    const std::string_view kind = element.name();
    if (kind == "dict") {
        json entries = json::object();
        // Pairs each key with the sibling that follows it. A repeated key keeps its last value.
        for (const auto key : element.children("key")) entries[key.text().get()] = readValue(key.next_sibling());
        return entries;
    }
    if (kind == "array") {
        json items = json::array();
        for (const auto item : element.children()) items.push_back(readValue(item));
        return items;
    }
    if (kind == "true" || kind == "false") return kind == "true";
    if (kind == "integer") return element.text().as_llong();
    if (kind == "real") return element.text().as_double();
    // Dates and data stay as the text in the file; the Base64 of a `data` element is not decoded.
    if (kind == "string" || kind == "date" || kind == "data") return element.text().get();
    throw std::runtime_error("not a property list value: <" + std::string(kind) + ">");
}

} // namespace

json parsePropertyList(const std::string& xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(xml.data(), xml.size());
    if (!parsed) throw std::runtime_error(parsed.description());
    // A missing `plist` or an empty one gives a null node, whose empty name makes `readValue`
    // throw.
    return readValue(document.child("plist").first_child());
}

} // namespace frameworks
