#include "server/db/DataLock.h"

#include <gmock/gmock.h>

#include "server/db/FileRefusal.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(DataLockTest, AFolderThatCannotBeMadeIsSaidToBeUnwritable) {
    // No folder can be made there, as on a disk that is read-only, even by the system's administrator.
    const fs::path place = "/sys/beast-trail/save";
    if (!fs::is_directory("/sys")) GTEST_SKIP() << "no /sys";
    try {
        const DataLock lock(place);
        ADD_FAILURE() << "it was made";
    } catch (const FileRefusal& refusal) {
        EXPECT_THAT(refusal.what(), AllOf(HasSubstr(place.string() + ": the data directory cannot be made there"),
                                          Not(HasSubstr("No such file"))));
        EXPECT_EQ(refusal.told(), "存档文件夹建不起来：这里无法写入（磁盘只读，或者没有权限）。");
    }
}

} // namespace
} // namespace server
