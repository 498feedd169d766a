#pragma once

#include <cstdint>

namespace frameworks {

/// Hands out ids that are unique within a run: 2, 3, 4 and so on.
class Utils {
public:
    std::int64_t getUUID() { return ++uuid; }

private:
    std::int64_t uuid = 1;
};

} // namespace frameworks
