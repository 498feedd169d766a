#include "support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace support {

TempDir::TempDir() {
    std::string name = std::filesystem::temp_directory_path() / "beast-trail-XXXXXX";
    if (!::mkdtemp(name.data())) throw std::runtime_error("cannot make a temporary directory");
    path_ = name;
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

} // namespace support
