#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "domain/Columns.h"
#include "server/db/DbFile.h"

namespace server {

/// Maps one table, in a database file of its own, onto rows in memory. The files of all tables share one connection,
/// so that a transaction may span them. The rows of the latest query are its
/// selection, through which rows are read and saved. They are handed out shared; every query makes new ones, and
/// those handed out before no longer follow the table. A statement that fails is printed.
template <class Record>
class BaseDb {
public:
    using Row = domain::Row<Record>;

    virtual ~BaseDb() = default;

    /// The selection's row of that id, or null.
    Row get(int id) const;
    template <class Field>
    std::optional<Field> get(int id, Field Record::*field) const {
        const Row row = get(id);
        return row ? std::optional((*row).*field) : std::nullopt;
    }
    /// A new record with just the named columns of that row.
    std::optional<Record> get(int id, const std::vector<std::string>& columns) const;
    const domain::Rows<Record>& getAll() const { return data; }
    /// One more than the largest id of the selection, which need not be the largest of the table.
    int getNextId() const { return data.empty() ? 1 : data.rbegin()->first + 1; }

    /// Adds a row under a new id, selects all rows and returns the new one; null when it fails.
    Row insert(Record row);
    /// Stamps `updateTime` on `row` and writes it to the table and the selection.
    void update(Record& row);
    /// Updates a row that is in the selection, and inserts any other.
    void save(Record& row);
    void deleteRow(int id);
    /// Soft-deletes a row in the table, and leaves the selection as it is.
    void set_invalid_1(int id);

    /// Selects all rows.
    void initDb() { select("initDb error", ""); }
    /// Selects the live rows.
    void login() { select("login error", " where invalid = 0"); }
    void login_not_invalid(int playerId) { selectBy("playerId", playerId); }

    /// After writes that did not last: the selection's rows take the table's values again, in place, and a row that
    /// the table lacks leaves the selection.
    void reread();

    /// Throws when the statement fails.
    void exec(const std::string& statement);
    const std::filesystem::path& getPath() const { return path_; }

protected:
    /// Opens the table's file on `files` and makes the table when it is missing. Throws, leaving the file untouched,
    /// when it cannot be opened, is damaged or has other columns.
    BaseDb(DbFile& files, std::string tableName);

    void selectBy(const std::string& column, int value);
    /// Stops start-up with the file's path and the reason why the latest statement failed.
    [[noreturn]] void refuse() const {
        DbFile::refuse(path_, db.lastError(), "这个文件读写失败：磁盘可能已满，或者文件已经损坏。",
                       "腾出磁盘空间，或者从备份中把这个文件放回原处，再启动游戏。");
    }

    /// Fills the fields that a new row gets whatever its maker put there.
    virtual void fillNew(Record&) const {}
    /// For a table that stores a field in another form than the game uses.
    virtual void beforeWrite(Record&) {}
    virtual void afterRead(Record&) {}

private:
    void createDb();
    void select(std::string_view errorWord, const std::string& condition, const DbFile::Values& parameters = {});
    /// Reads rows into `rows`.
    void read(std::string_view errorWord, const std::string& condition, const DbFile::Values& parameters,
              domain::Rows<Record>& rows);
    bool run(std::string_view errorWord, const std::string& statement, const DbFile::Values& parameters,
             const std::function<void(const DbFile::Values&)>& onRow = {});
    /// A stored number beyond its field's range as the nearest bound, told on the console. A fraction stays.
    domain::Value withinRange(const domain::Column<Record>& column, int id, const domain::Value& stored) const;
    /// The values of every column but `id`, in their stored form.
    DbFile::Values storedValues(Record row);

    std::string name;
    const std::vector<domain::Column<Record>>& dbConfig = domain::columnsOf<Record>();
    std::filesystem::path path_;
    DbFile& db;
    std::string table_; ///< the name under the file's schema
    domain::Rows<Record> data;
};

} // namespace server
