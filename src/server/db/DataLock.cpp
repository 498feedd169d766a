/*
 * Takes an exclusive lock on a file in the data directory and turns each failure into a refusal
 * for the player.
 */
#include "server/db/DataLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "server/db/FileRefusal.h"

namespace server {

DataLock::DataLock(const std::filesystem::path& directory) {
    std::error_code notMade;
    std::filesystem::create_directories(directory, notMade);
    if (notMade) {
        throw FileRefusal(directory, fmt::format("the data directory cannot be made there: {}", notMade.message()),
                          "存档文件夹建不起来：这里无法写入（磁盘只读，或者没有权限）。", FileRefusal::MakeWritable);
    }

    // Close-on-exec keeps a program started by the game from inheriting the descriptor, and with
    // it the lock.
    file_ = ::open((directory / "game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    // Without `LOCK_NB` a second game would wait here instead of being refused.
    if (file_ >= 0 && ::flock(file_, LOCK_EX | LOCK_NB) == 0) return;

    // Saved first, as `close` may overwrite `errno`.
    const int error = errno;
    if (file_ >= 0) ::close(file_);
    if (error == EWOULDBLOCK) {
        throw FileRefusal(directory, "the data directory is in use: another game is running on it",
                          "另一个妖兽行正在用这个存档。", "先关掉另一个游戏，再启动。");
    }
    throw FileRefusal(directory, fmt::format("the data directory cannot be written: {}", std::strerror(error)),
                      "存档文件夹无法写入（磁盘只读，或者没有权限）。", FileRefusal::MakeWritable);
}

DataLock::~DataLock() {
    ::close(file_);
}

} // namespace server
