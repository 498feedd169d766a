/*
 * Turns records into rows of a SQLite table and back, driven by the column list of the record
 * type. The constructor attaches the file and makes or compares the table, so that later code may
 * rely on the columns standing in list order, `id` first. Queries go through `read` into a map of
 * shared rows. Writes take their values from `storedValues`, and touch the selection only once the
 * statement has succeeded. The `DbFile` is held by reference and must outlive the object.
 */
#include "server/db/BaseDb.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"

namespace server {
namespace {

std::filesystem::path announcedPath(const std::string& table) {
    auto path = engine::files().writablePath() / (table + ".db");
    engine::console::print("{}", path.string());
    return path;
}

domain::Value valueOf(int number) {
    return static_cast<double>(number);
}

} // namespace

template <class Record>
BaseDb<Record>::BaseDb(DbFile& files, std::string tableName)
    : name(std::move(tableName)), path_(announcedPath(name)), db(files) {
    const std::string schema = db.attach(path_);
    table_ = fmt::format("\"{}\".{}", schema, name);

    DbFile::Values found;
    const auto keepName = [&](const DbFile::Values& row) { found.push_back(row.at(0)); };
    // A missing table gives no rows here rather than an error, so an empty `found` means that the
    // table has yet to be made. Otherwise count, names and order must all match the list; types
    // are not compared.
    if (!db.run("select name from pragma_table_info(?, ?)", {name, schema}, keepName)) refuse();

    const auto isNamed = [](const auto& column, const auto& text) { return text == domain::Value(column.name); };
    if (found.empty()) {
        createDb();
    } else if (!std::ranges::equal(dbConfig, found, isNamed)) {
        DbFile::refuse(path_, fmt::format("its table \"{}\" has other columns than this game's", name),
                       "这个文件里的表和游戏的不一样：它可能是别的程序或别的版本的。");
    }
}

// `integer primary key` has SQLite hand out the ids, which `insert` relies on when it passes null.
// A default is read from a newly made record and must be a number, as `std::get<double>` throws
// for text.
template <class Record>
void BaseDb<Record>::createDb() {
    std::string columns = "id integer primary key";
    for (const auto& column : std::span(dbConfig).subspan(1)) {
        columns += fmt::format(",{} {} not null", column.name, column.isText ? "varchar" : "integer");
        if (column.hasDefault) columns += fmt::format(" default {}", std::get<double>(column.get(Record{})));
    }
    if (!run("createDb error", fmt::format("create table {}({});", table_, columns), {})) refuse();
}

template <class Record>
auto BaseDb<Record>::get(int id) const -> Row {
    const auto row = data.find(id);
    return row == data.end() ? nullptr : row->second;
}

template <class Record>
std::optional<Record> BaseDb<Record>::get(int id, const std::vector<std::string>& columns) const {
    const Row row = get(id);
    if (!row) return std::nullopt;
    Record part;
    for (const auto& column : dbConfig) {
        if (std::ranges::count(columns, column.name) > 0) column.set(part, column.get(*row));
    }
    return part;
}

template <class Record>
auto BaseDb<Record>::insert(Record row) -> Row {
    fillNew(row);
    // One mark for each column but `id`: four columns give `values(null,?,?,?)`.
    const std::vector<char> marks(dbConfig.size() - 1, '?');
    const auto statement = fmt::format("insert into {} values(null,{});", table_, fmt::join(marks, ","));
    if (!run("insert error", statement, storedValues(std::move(row)))) return nullptr;

    const auto id = static_cast<int>(db.lastInsertedId());
    initDb();
    return get(id);
}

template <class Record>
void BaseDb<Record>::update(Record& row) {
    if (row.id == 0) return;
    if constexpr (requires { row.updateTime; }) row.updateTime = engine::unixTime();

    std::vector<std::string> assignments;
    for (const auto& column : std::span(dbConfig).subspan(1)) assignments.push_back(column.name + " = ?");
    // Parameters are bound by position, so the id comes last, like the `?` of the where clause.
    auto values = storedValues(row);
    values.emplace_back(valueOf(row.id));

    const auto statement = fmt::format("update {} set {} where id = ?;", table_, fmt::join(assignments, ","));
    if (!run("update error", statement, values)) return;
    // Assigned into the cached object instead of replacing it, so that holders of the shared row
    // see the change.
    if (const Row cached = get(row.id)) *cached = row;
}

template <class Record>
void BaseDb<Record>::save(Record& row) {
    // The selection decides, not the table. `insert` works on a copy, so the caller's record keeps
    // its old id.
    if (data.contains(row.id)) {
        update(row);
    } else {
        insert(row);
    }
}

template <class Record>
void BaseDb<Record>::deleteRow(int id) {
    if (run("delete error", fmt::format("delete from {} where id = ?;", table_), {valueOf(id)})) data.erase(id);
}

template <class Record>
void BaseDb<Record>::set_invalid_1(int id) {
    run("update error", fmt::format("update {} set invalid = 1 where id = ?;", table_), {valueOf(id)});
}

template <class Record>
void BaseDb<Record>::reread() {
    domain::Rows<Record> stored;
    read("initDb error", "", {}, stored);
    // The predicate also copies: a surviving row takes the stored values into its existing object,
    // which keeps rows handed out earlier in step. Stored rows outside the selection are not
    // added.
    std::erase_if(data, [&](const auto& entry) {
        const auto found = stored.find(entry.first);
        if (found == stored.end()) return true;
        *entry.second = *found->second;
        return false;
    });
}

template <class Record>
void BaseDb<Record>::exec(const std::string& statement) {
    if (!db.run(statement)) throw std::runtime_error(fmt::format("{}: {}", statement, db.lastError()));
}

template <class Record>
void BaseDb<Record>::selectBy(const std::string& column, int value) {
    // Only `value` is bound. A parameter cannot stand for a name, so `column` becomes part of the
    // SQL text and must be a column's name.
    select("login error", fmt::format(" where {} = ?", column), {valueOf(value)});
}

template <class Record>
void BaseDb<Record>::select(std::string_view errorWord, const std::string& condition,
                            const DbFile::Values& parameters) {
    data.clear();
    read(errorWord, condition, parameters, data);
}

template <class Record>
void BaseDb<Record>::read(std::string_view errorWord, const std::string& condition, const DbFile::Values& parameters,
                          domain::Rows<Record>& rows) {
    run(errorWord, "select * from " + table_ + condition, parameters, [&](const DbFile::Values& values) {
        const auto row = std::make_shared<Record>();
        // `select *` gives the columns in table order, which the constructor matched with
        // `dbConfig`, so index i means the same in both. `id` comes first and is therefore set
        // when a later column's message needs it. A null leaves the record's default.
        for (std::size_t i = 0; i < dbConfig.size(); ++i) {
            if (values.at(i)) dbConfig[i].set(*row, withinRange(dbConfig[i], row->id, *values[i]));
        }
        afterRead(*row);
        rows[row->id] = row;
    });
}

template <class Record>
domain::Value BaseDb<Record>::withinRange(const domain::Column<Record>& column, int id,
                                          const domain::Value& stored) const {
    const auto* number = std::get_if<double>(&stored);
    if (column.isText || !number || std::isnan(*number)) return stored;
    // With a `highest` of 100, a stored 250 is read as 100 and -3 as 0. The table keeps its number
    // until the row is next written.
    const double bound = std::clamp(*number, 0.0, column.highest);
    if (bound == *number) return stored;
    engine::console::print("{} row {}: {} {} is read as {}", name, id, column.name, *number, bound);
    return bound;
}

template <class Record>
bool BaseDb<Record>::run(std::string_view errorWord, const std::string& statement, const DbFile::Values& parameters,
                         const std::function<void(const DbFile::Values&)>& onRow) {
    if (db.run(statement, parameters, onRow)) return true;
    engine::console::print("{}", statement);
    engine::console::print("{}\t{}", errorWord, name);
    return false;
}

template <class Record>
DbFile::Values BaseDb<Record>::storedValues(Record row) {
    beforeWrite(row);
    DbFile::Values values;
    // `beforeWrite` has changed only this copy, so the caller's record stays in the game's form.
    for (const auto& column : std::span(dbConfig).subspan(1)) values.emplace_back(column.get(row));
    return values;
}

// The member definitions are visible only here, so a table of another record type needs its own
// line.
template class BaseDb<domain::LoginRecord>;
template class BaseDb<domain::PlayerRecord>;
template class BaseDb<domain::RoleRecord>;
template class BaseDb<domain::ItemRecord>;

} // namespace server
