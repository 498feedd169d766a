#include "Refusal.h"

#include <string>

#include "config.h"

namespace {

/// The text in lines of about that many bytes, broken at spaces, as a message box may not break it itself.
std::string wrapped(std::string_view text, std::size_t width = 72) {
    std::string lines;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        if (space - lineStart > width && at > lineStart) {
            lines.back() = '\n';
            lineStart = at;
        }
        lines.append(text.substr(at, space + 1 - at));
        at = space + 1;
    }
    return lines;
}

} // namespace

void tellRefusal(const std::exception& error, std::ostream& terminal, engine::Alert& alert) {
    terminal << Config::ProgramName << ": " << error.what() << std::endl;
    alert.show("妖兽行无法启动", wrapped(error.what()));
}
