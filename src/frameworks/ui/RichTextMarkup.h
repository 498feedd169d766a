#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace frameworks {

/// A stretch of a `RichText`'s text.
struct RichTextRun {
    enum class Type { Normal, ColorText, Button };

    Type type = Type::Normal;
    std::string content; ///< a button's is its picture
    std::optional<engine::Color> color;
    std::string title;
};

/// Splits a text at `<button=title>picture</button>` and `<color=r,g,b>text</color>`. Elements do not nest, and what
/// matches none is plain text.
std::vector<RichTextRun> parseRichText(std::string_view text);

} // namespace frameworks
