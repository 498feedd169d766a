#include "server/db/DataLock.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace server {

DataLock::DataLock(const std::filesystem::path& directory) {
    std::error_code reportedByOpen;
    std::filesystem::create_directories(directory, reportedByOpen);

    file_ = ::open((directory / "game.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file_ >= 0 && ::flock(file_, LOCK_EX | LOCK_NB) == 0) return;

    const std::string reason = errno == EWOULDBLOCK ? "another game is running on it" : std::strerror(errno);
    if (file_ >= 0) ::close(file_);
    throw std::runtime_error(fmt::format("cannot use the data directory {}: {}", directory.string(), reason));
}

DataLock::~DataLock() {
    ::close(file_);
}

} // namespace server
