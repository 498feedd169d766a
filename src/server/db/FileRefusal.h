#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace server {

/// A file that stops the start, told twice: in English on the terminal (`what`), and to the player in the game's own
/// language, with what to do about it.
class FileRefusal : public std::runtime_error {
public:
    /// What the player can do, said to the player.
    static constexpr const char* PutBack = "把这个文件从备份中放回原处，再启动游戏。";
    static constexpr const char* TakeAway =
        "把这个文件移出存档文件夹（先不要删除，留作备份），再启动游戏。存档本身没有改动。";
    static constexpr const char* MakeWritable =
        "让游戏可以写入这里（看看文件和文件夹的权限，磁盘是否只读或已满），再启动游戏。";

    /// `told`: what happened, in a sentence or two; `todo`: what to do.
    FileRefusal(std::filesystem::path file, std::string_view reason, std::string told, std::string todo);

    const std::filesystem::path& file() const { return file_; }
    /// What `what` says of the file after its name.
    const std::string& reason() const { return reason_; }
    const std::string& told() const { return told_; }
    const std::string& todo() const { return todo_; }

private:
    std::filesystem::path file_;
    std::string reason_;
    std::string told_;
    std::string todo_;
};

} // namespace server
