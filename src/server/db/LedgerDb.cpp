/*
 * Keeps texts by kind and number in a table that is made only with the first put. Reading and
 * erasing ask exists first and treat a lacking table as empty, while put goes through make. The
 * flag made_ remembers a table once seen, and the writes share run, which prints a failed
 * statement and its error word.
 */
#include "server/db/LedgerDb.h"

#include <fmt/format.h>

#include "engine/core/Console.h"

namespace server {

namespace {

// Indexed by the value of Kind, so the order must follow the enum: News is 2 and gives "news". The
// words are stored in the rows, so changing one would hide the rows already written.
constexpr std::string_view KindNames[] = {"change", "balance", "news"};

std::string nameOf(LedgerDb::Kind kind) {
    return std::string(KindNames[static_cast<std::size_t>(kind)]);
}

} // namespace

LedgerDb::LedgerDb(DbFile& files, const std::string& playerSchema)
    : db_(files), table_(fmt::format("\"{}\".ledger", playerSchema)) {}

bool LedgerDb::exists() const {
    if (made_) return true;
    // Cuts out the schema between the quotes: in "save".ledger the second quote stands at 5, so
    // four characters from 1 give save.
    const std::string schema = table_.substr(1, table_.find('"', 1) - 1);
    db_.run("select 1 from pragma_table_info('ledger', ?)", {schema}, [this](const DbFile::Values&) { made_ = true; });
    return made_;
}

void LedgerDb::make() {
    if (exists()) return;
    const std::string statement = fmt::format(
        "create table if not exists {}(kind varchar not null, key integer not null, body varchar not null, "
        "primary key(kind, key))",
        table_);
    // A statement that fails undoes the step under way, which the save then tells.
    made_ = run("create error", statement, {});
}

std::vector<LedgerDb::Row> LedgerDb::all(Kind kind) const {
    std::vector<Row> rows;
    if (!exists()) return rows;
    const auto keep = [&rows](const DbFile::Values& row) {
        // Numbers come back as double; a row with a null or another type in either column is
        // skipped.
        const auto* key = row.at(0) ? std::get_if<double>(&*row[0]) : nullptr;
        const auto* body = row.at(1) ? std::get_if<std::string>(&*row[1]) : nullptr;
        if (key && body) rows.push_back({static_cast<std::int64_t>(*key), *body});
    };
    db_.run(fmt::format("select key, body from {} where kind = ? order by key", table_), {nameOf(kind)}, keep);
    return rows;
}

void LedgerDb::put(Kind kind, std::int64_t key, std::string_view body) {
    make();
    // The key passes through a double, which holds whole numbers exactly up to 2^53 either side of
    // zero.
    const DbFile::Values values{nameOf(kind), static_cast<double>(key), std::string(body)};
    run("insert error", fmt::format("insert or replace into {}(kind, key, body) values(?, ?, ?)", table_), values);
}

void LedgerDb::erase(Kind kind, std::int64_t key) {
    // Without the table there is nothing to erase, and the delete would only fail.
    if (!exists()) return;
    run("delete error", fmt::format("delete from {} where kind = ? and key = ?", table_),
        {nameOf(kind), static_cast<double>(key)});
}

bool LedgerDb::run(std::string_view errorWord, const std::string& statement, const DbFile::Values& values) {
    if (db_.run(statement, values)) return true;
    engine::console::print("{}", statement);
    engine::console::print("{}\tledger", errorWord);
    return false;
}

} // namespace server
