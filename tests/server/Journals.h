#pragma once

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/FileUtils.h"
#include "server/db/DbFile.h"

/// Rollback journals such as crashes leave.
namespace server::journals {

/// The journal that a crash leaves beside `path` when it kills the program in the middle of `statements`, which
/// leave the file as it was. It is written unsynced, which SQLite plays back whole, as it would a synced one.
inline std::string ofACrash(const std::filesystem::path& path, const std::vector<std::string>& statements) {
    const pid_t child = fork();
    if (child == 0) {
        DbFile db(path);
        bool done = db.run("pragma synchronous = off") && db.run("begin");
        for (const std::string& statement : statements) done = done && db.run(statement);
        _exit(done ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_EQ(status, 0);
    const std::filesystem::path journal = path.string() + "-journal";
    std::string bytes = engine::readFile(journal).value_or("");
    std::filesystem::remove(journal);
    return bytes;
}

/// The journal of a commit of `statements` that wrote all of the file and was killed before it removed its journal;
/// the file is left as the commit made it.
inline std::string ofACommitCutShort(const std::filesystem::path& path, const std::vector<std::string>& statements) {
    const std::string journal = ofACrash(path, statements);
    DbFile db(path);
    EXPECT_TRUE(db.transaction([&] {
        for (const std::string& statement : statements) db.run(statement);
    }));
    return journal;
}

/// A first start that was killed while it made the file's table, or the first row once the table was there, in a
/// file of that name in `directory`.
inline std::string ofAFirstStart(const std::filesystem::path& directory, const std::string& name, bool withTable) {
    const std::filesystem::path path = directory / name;
    std::filesystem::remove(path);
    if (withTable) DbFile(path).run("create table t(x integer primary key, y)");
    return ofACrash(path, withTable ? std::vector<std::string>{"insert into t values(null, 1)"}
                                    : std::vector<std::string>{"create table t(x)", "insert into t values(1)"});
}

/// The log of a copy of the file that was written in write-ahead mode, as it is before the copy is closed.
inline std::string logOfACopy(const std::filesystem::path& file, const std::filesystem::path& directory) {
    const std::filesystem::path copy = directory / file.filename();
    std::filesystem::copy_file(file, copy, std::filesystem::copy_options::overwrite_existing);
    DbFile db(copy);
    EXPECT_TRUE(db.run("pragma journal_mode = wal"));
    EXPECT_TRUE(db.run("create table spare(x)"));
    return *engine::readFile(copy.string() + "-wal");
}

} // namespace server::journals
