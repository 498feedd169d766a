/*
 * Turns the exception that stopped a start into words for two readers. The terminal and the
 * desktop's message box get the exception's own what(), while the game's window gets a RefusalText
 * in the player's language. For the window, explainRefusal picks the words and refusalScene puts
 * them into the labels of a layout held here as JSON, so that step needs a running engine.
 */
#include "Refusal.h"

#include <fmt/format.h>

#include <string>

#include "config.h"
#include "engine/scene/Director.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutLoader.h"
#include "server/db/FileRefusal.h"

namespace {

constexpr const char* Layout = "RefusalView";

/// In the look of the game's dialogs, for the visible height of a 3:4 screen and up.
constexpr const char* LayoutJson = R"({
  "at": [0, 0], "anchor": [0, 0], "size": ["100vw", "100vh"],
  "children": [
    {"style": "scenery", "image": "bg/hub.png"},
    {"style": "mask"},
    {"include": "kit/dialog", "with": {"title": "无法启动", "touch": false}, "size": [660, 880], "at": ["50%", "50%"],
     "children": [
      {"style": "caption left jade", "text": "出了什么事", "fontSize": 26, "at": [44, 770]},
      {"style": "text left", "name": "happened", "fontSize": 28, "wrap": true, "size": [572, 190], "at": [44, 650]},
      {"style": "caption left jade", "text": "哪个文件", "fontSize": 26, "at": [44, 530]},
      {"style": "text left", "name": "where", "fontSize": 24, "wrap": true, "size": [572, 130], "at": [44, 445]},
      {"style": "caption left jade", "text": "怎么办", "fontSize": 26, "at": [44, 355]},
      {"style": "text left", "name": "todo", "fontSize": 28, "wrap": true, "size": [572, 170], "at": [44, 245]},
      {"style": "primary", "name": "close", "text": "退出", "at": ["50%", 84]}
    ]}
  ]
})";

/// The text in lines of about that many bytes, broken at spaces, as a message box may not break it itself.
std::string wrapped(std::string_view text, std::size_t width = 72) {
    // The result has the same length as the text, as a break replaces the space before a word, so
    // lineStart fits both strings.
    std::string lines;
    std::size_t lineStart = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        // A word that would end beyond the width starts a new line, unless it is the first on its
        // line, so an overlong word stays whole. With a width of 5, "aa bb cc" becomes "aa bb" and
        // "cc": the second word ends at 5, the third at 8.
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

RefusalText explainRefusal(const std::exception& error, const std::filesystem::path& saveDirectory) {
    const std::string folder = fmt::format("存档文件夹：{}", saveDirectory.string());
    // Only a FileRefusal knows its file and a remedy. Any other exception gets general advice,
    // with its what() as the sole detail.
    const auto* refusal = dynamic_cast<const server::FileRefusal*>(&error);
    if (!refusal) {
        return {fmt::format("游戏启动时出了错：{}", error.what()), folder,
                "再启动一次试试。如果还是这样，请把这段说明记下来告诉我们。"};
    }
    const auto& file = refusal->file();
    // Paths are compared as written, without asking the file system. For the save /s, the file
    // /s/backend.txt is shown as backend.txt above the folder, and a file elsewhere with its full
    // path.
    const bool inSave = file.parent_path() == saveDirectory;
    const std::string where = file == saveDirectory ? folder
                              : inSave              ? fmt::format("{}\n{}", file.filename().string(), folder)
                                                    : fmt::format("{}\n{}", file.string(), folder);
    return {refusal->told(), where, refusal->todo()};
}

void printRefusal(const std::exception& error, std::ostream& terminal) {
    terminal << Config::ProgramName << ": " << error.what() << std::endl;
}

std::unique_ptr<engine::Scene> refusalScene(const RefusalText& text, std::function<void()> close) {
    engine::layouts().define(Layout, LayoutJson);
    auto scene = std::make_unique<engine::Scene>(Layout);
    engine::Node& view = scene->addChild(engine::layouts().load(Layout));
    // The names must match those in LayoutJson, and each must belong to a label, or the cast
    // throws std::bad_cast.
    const auto label = [&](std::string_view name) -> engine::Label& {
        return dynamic_cast<engine::Label&>(*view.findByName(name));
    };
    label("happened").setText(text.happened);
    label("where").setText(text.where);
    label("todo").setText(text.todo);
    // The button keeps the callback, so whatever it captures must outlive the scene.
    dynamic_cast<engine::Widget&>(*view.findByName("close")).onClick(std::move(close));
    return scene;
}

void tellRefusal(const std::exception& error, std::ostream& terminal, engine::Alert& alert) {
    // The terminal comes first, so the reason is already out if the alert fails.
    printRefusal(error, terminal);
    alert.show("妖兽行无法启动", wrapped(error.what()));
}
