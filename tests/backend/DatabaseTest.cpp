#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <fstream>

#include "backend/BackendTest.h"
#include "server/Journals.h"

namespace backend {
namespace {

using testing::HasSubstr;

class Database : public BackendTest {
protected:
    void replaceFile(const std::string& contents) {
        standIn.reset();
        std::ofstream(file(), std::ios::binary) << contents;
    }

    // Compares the bytes from before and after the attempt. Doing so inside EXPECT_TRUE keeps a
    // mismatch from printing two binary files.
    void expectRefusal() {
        const std::string before = contentsOf(file());
        EXPECT_THAT([&] { start(); }, testing::ThrowsMessage<std::runtime_error>(HasSubstr(file().string())));
        EXPECT_TRUE(contentsOf(file()) == before);
    }
};

/// While it exists, this process cannot write beyond that place in any file.
class DiskLimit {
public:
    explicit DiskLimit(rlim_t bytes) {
        // A write past the limit raises SIGXFSZ, which would end the test process. With the signal
        // ignored, the write fails with an error that the caller can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit drops. The hard limit stays, so the destructor may raise the soft
        // one again without privileges.
        const rlimit limited{bytes, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~DiskLimit() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

TEST_F(Database, ItsFileIsCheckedAsTheGameChecksItsOwnBeforeItServesAndIsLeftAlone) {
    for (int player = 0; player < 3; ++player) post("addgold", join(), {{"gold", 8700}});
    standIn.reset();
    const support::TempDir elsewhere, copies;
    StandIn({.dataDir = elsewhere.path()});
    const auto journal = [&](const std::filesystem::path& of) {
        return server::journals::ofACrash(of, {"update player set gold = 9000", "create table spare(x)"});
    };
    const std::string older = journal(file());
    const std::string olderLog = server::journals::logOfACopy(file(), copies.path());
    // These two commits must come after the older journal is taken: they move the file on, so that
    // journal no longer fits its last commit.
    for (int commit = 0; commit < 2; ++commit) server::DbFile(file()).run("update player set gold = gold + 1");
    const std::string another = journal(elsewhere.path() / StandIn::FileName);
    const std::string anotherLog = server::journals::logOfACopy(elsewhere.path() / StandIn::FileName, copies.path());
    const std::string sound = contentsOf(file());

    const struct {
        const char* beside;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"-journal", older, "it does not undo the file's last commit"},
        {"-journal", another, "it is the journal of another file"},
        {"-wal", olderLog, "it is no log of backend.db"},
        {"-wal", anotherLog, "it is no log of backend.db"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        const std::filesystem::path stray = file().string() + c.beside;
        std::ofstream(stray, std::ios::binary) << c.bytes;
        EXPECT_THAT([&] { start(); },
                    testing::ThrowsMessage<std::runtime_error>(HasSubstr(stray.string() + ": " + c.reason)));
        EXPECT_TRUE(contentsOf(file()) == sound);
        EXPECT_TRUE(contentsOf(stray) == c.bytes);
        std::filesystem::remove(stray);
    }
    // Emptied, it held the players all the same.
    replaceFile("");
    // SQLite takes an empty file for a new database, so an unchecked start would succeed and
    // silently lose the players.
    EXPECT_THAT([&] { start(); },
                testing::ThrowsMessage<std::runtime_error>(HasSubstr(file().string() + ": it is empty")));
    EXPECT_EQ(std::filesystem::file_size(file()), 0);
}

TEST_F(Database, ADamagedFileStopsTheStartAndIsLeftAlone) {
    join();
    const std::string sound = contentsOf(file());
    // In turn: one byte, 8192 bytes of junk, the first 8192 bytes alone, the last ten bytes cut
    // off, and bytes 4096 to 8191 overwritten behind an intact beginning.
    for (const std::string& damaged :
         {std::string("x"), std::string(8192, 'x'), sound.substr(0, 8192), sound.substr(0, sound.size() - 10),
          std::string(sound).replace(4096, 4096, 4096, '\xff')}) {
        SCOPED_TRACE(damaged.size());
        replaceFile(damaged);
        expectRefusal();
    }
}

TEST_F(Database, AFileOfAnotherShapeStopsTheStartAndIsLeftAlone) {
    const std::string sound = contentsOf(file());
    // Both changes leave a valid SQLite file, so only a check of the tables and columns can refuse
    // it.
    for (const char* change : {"ALTER TABLE player DROP COLUMN gold", "DROP TABLE player"}) {
        replaceFile(sound);
        sqlite3* handle = nullptr;
        sqlite3_open(file().c_str(), &handle);
        EXPECT_EQ(sqlite3_exec(handle, change, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
        expectRefusal();
    }
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    EXPECT_THROW(start(), std::runtime_error);
}

TEST_F(Database, AFullDiskFailsTheChangeAndLosesNothing) {
    const std::int64_t me = join();
    post("addgold", me, {{"gold", 60}});
    const Json before = record(me);
    const std::string bigBag = Json{{"playerid", me}, {"items", {std::string(50'000, 'x')}}}.dump();

    // No room for the journal, and room for the journal but not for the file to grow.
    for (const rlim_t room : {rlim_t{0}, rlim_t{std::filesystem::file_size(file())}}) {
        const DiskLimit full(room);
        EXPECT_EQ(ask(port, "/v2/updateitemdata.php", bigBag).status, 500);
        EXPECT_EQ(record(me), before);
        // Reopened while the limit still holds, so the second comparison shows what is on disk and
        // not just what the running instance had in memory.
        start();
        EXPECT_EQ(record(me), before);
    }
    post("addgold", me, {{"gold", 1}});
    EXPECT_EQ(record(me)["gold"], 61);
}

TEST_F(Database, AFirstStartOnAFullDiskLeavesNoFileAndCanBeRepeated) {
    standIn.reset();
    std::filesystem::remove(file());
    {
        // The limit ends with this block, so the second start has the disk back. A half-made file
        // left here would stand in its way.
        const DiskLimit full(6000);
        EXPECT_THROW(start(), std::runtime_error);
    }
    EXPECT_FALSE(std::filesystem::exists(file()));
    start();
    EXPECT_EQ(record(join())["code"], 1);
}

} // namespace
} // namespace backend
