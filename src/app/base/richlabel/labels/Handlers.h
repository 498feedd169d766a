#pragma once

#include "app/base/richlabel/LabelParser.h"
#include "engine/scene/Node.h"
#include "engine/scene/Text.h"

/// Turns the elements of a `RichLabel`'s markup into nodes.
namespace client::labels {

struct Piece {
    std::unique_ptr<engine::Node> node;
    std::string letter; ///< empty for a picture
};

using Handler = std::vector<Piece> (*)(const labelparser::Element& element, const engine::TextStyle& defaults);

/// Null for a tag other than `div` and `img`.
Handler findHandler(std::string_view labelname);

/// The last six characters as hexadecimal red, green and blue.
std::optional<engine::Color> convertColor(std::string_view text);

/// Prints one of the label's console lines.
void report(std::string_view message);

} // namespace client::labels
