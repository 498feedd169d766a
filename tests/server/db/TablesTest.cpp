/*
 * Runs the local server on real SQLite files and checks what start-up makes of files that were
 * lost, spoiled, swapped or left behind by a crash. The refusal tests build a save, close the
 * server, damage a file or lay a journal or log beside it, and expect start() to throw with the
 * blamed path and the reason while the directory stays as it was. Snapshots of the directory are
 * put back between cases, so that one case's damage doesn't reach the next. The remaining tests
 * read and write through the tables and compare the records in memory with what a second
 * connection finds on disk.
 */
#include "engine/core/FileUtils.h"
#include "server/Journals.h"
#include "server/ServerTest.h"

namespace server {
namespace {

namespace fs = std::filesystem;
using domain::Value;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Key;
using testing::Not;
using testing::Property;
using testing::ThrowsMessage;

// Builds its saves by dispatching request messages, so the files come from the server's own
// commits. Tests close the server with local.reset() before they copy or replace files, since an
// open connection would still be using them.
class TablesTest : public ServerTest {
protected:
    // Call it once the damage is done, because the snapshot it compares with is taken on entry.
    // `path` is the file that the message must blame, which may be a journal or log instead of the
    // database beside it.
    void expectRefusal(const fs::path& path, const std::string& reason) {
        const auto before = dataDir.files();
        EXPECT_THAT([this] { start(); }, ThrowsMessage<std::runtime_error>(HasSubstr(path.string() + ": " + reason)));
        EXPECT_THAT(dataDir.changedSince(before), IsEmpty()) << reason;
    }

    /// Writes role.db, player.db and item.db: a new hero, the hero `role` in team slot `slot`, and 12 shards.
    void writeEachFile(int slot, int role) {
        // The new hero takes the next free id of role.db, so a `role` that names it has to be
        // worked out from the heroes made before.
        local->dispatch(domain::msg::AddRoleInfoReq, {.type = 2, .hero_order = 3});
        local->dispatch(domain::msg::SavePlayerRoleReq, {.num = slot, .role = role, .heroId = 9});
        local->dispatch(domain::msg::BagAddReq, {.itemId = 50004, .itemCount = 12});
    }

    /// A save of one player with three heroes in the team and ten stacks in the bag.
    void play() {
        start();
        createPlayer();
        // The player comes with hero 1, so the heroes added here get the ids 2 and 3. That is why
        // one number can serve as order, team slot and row id.
        for (int hero = 2; hero <= 3; ++hero) {
            local->dispatch(domain::msg::AddRoleInfoReq, {.type = 2, .hero_order = hero});
            local->dispatch(domain::msg::SavePlayerRoleReq, {.num = hero, .role = hero, .heroId = 9});
        }
        // Ids 50001 to 50010 make ten stacks of 3, which is 30 items; later tests count on both
        // numbers.
        for (int item = 0; item < 10; ++item)
            local->dispatch(domain::msg::BagAddReq, {.itemId = 50001 + item, .itemCount = 3});
        local.reset();
    }
};

TEST_F(TablesTest, TheFilesHaveTheColumnsThatOtherProgramsExpect) {
    start();
    // The second start meets the tables that the first one made, and must accept them without
    // adding another row to login.
    start();

    // The query below folds each table's columns into one string to compare with these lists. For
    // example, a "layer_num" that is not null with default 1 gives "layer_num=1", and one with
    // default 0 would give the bare name. A column that may be null, or whose default is on a type
    // other than integer, gets a "?", which none of the lists has, so it fails the comparison.
    const std::pair<std::string, std::string> tables[] = {
        {"login", "id,player1,player2,player3"},
        {"player",
         "id,playerid!,uuid$,pwd$,name$,createTime,updateTime,loginTime,logoutTime,level,exp,gold,coin,recharge,"
         "vipLevel,fightValue,powerValue,role1,role2,role3,role4,role5,role1_heroId,role2_heroId,role3_heroId,"
         "role4_heroId,role5_heroId,layer_num=1,mapid=1,PlayerExpand$,invalid"},
        {"role",
         "id,playerid,type,hero_order,start_hp,start_hurt,attr_hp,attr_hurt,addition_time,addition_time_hp,"
         "addition_time_hurt,createTime,updateTime,level,hp,hurt,equip1,equip2,skill1,skill2,skill3,skill4,status,"
         "RoleExpand$,invalid"},
        {"item", "id,playerId,itemId,type,itemCount,status,createTime,updateTime,ItemExpand$,invalid"},
    };
    // "$" marks a text without a default, "!" a number without one, and "=" a default other than 0.
    const std::string shorthand = R"(select group_concat(name || case
        when pk then '' when not "notnull" then '?'
        when dflt_value is null then iif(type = 'varchar', '$', '!')
        when lower(type) != 'integer' then '?'
        when dflt_value != '0' then '=' || dflt_value else '' end) from pragma_table_info)";
    for (const auto& [table, columns] : tables) {
        EXPECT_THAT(sql(table, shorthand + "('" + table + "')"), ElementsAre(Value(columns)));
        EXPECT_EQ(number(table, "count(*)"), table == "login" ? 1 : 0);
    }
}

TEST_F(TablesTest, AFileLeftWithoutItsTableGetsIt) {
    // SQLite takes an empty file for a database without tables. As all four are empty, none names
    // rows that another lacks, which is what makes a single empty file a refusal in a later test.
    for (const char* name : {"login.db", "player.db", "role.db", "item.db"}) engine::replaceFile(file(name), "");
    start();
    createPlayer();

    EXPECT_EQ(number("login", "player1"), 1);
    EXPECT_EQ(number("role", "count(*)"), 1);
    EXPECT_FALSE(console.printed("error"));
}

TEST_F(TablesTest, AnUnusableFileStopsStartUpAndIsLeftUntouched) {
    const fs::path path = file("role.db");
    // Hides the fixture's function of the same name. This one compares only role.db, skips the
    // comparison when a directory stands in its place, and removes it at the end so that the next
    // case can put something else there.
    const auto expectRefusal = [&](const std::string& reason) {
        const auto before = fs::is_directory(path) ? std::nullopt : engine::readFile(path);
        EXPECT_THAT([this] { start(); },
                    ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(path.string()), HasSubstr(reason))));
        if (before) {
            EXPECT_EQ(engine::readFile(path), before);
        }
        fs::remove(path);
    };

    engine::replaceFile(path, std::string(5000, 'x'));
    expectRefusal("not a database");

    // The previous case removed role.db, so this connection makes it anew, with two columns where
    // the server expects many more.
    sql("role", "create table role(id integer primary key, level integer)");
    expectRefusal("other columns");

    fs::create_directory(path);
    expectRefusal("unable to open");

    // No player exists yet, so no other file names a hero and the missing role.db is simply made
    // again.
    start();
    createPlayer();
    local.reset();
    const std::string whole = *engine::readFile(path);
    // The first half keeps the file's header and the length stays the same, so the file still
    // passes for a database and the damage lies in its content.
    engine::replaceFile(path, whole.substr(0, whole.size() / 2) + std::string(whole.size() / 2, '\xff'));
    expectRefusal("damaged");

    // A database file is a whole number of pages, so taking 3 bytes off the end leaves its last
    // page incomplete.
    engine::replaceFile(path, whole.substr(0, whole.size() - 3));
    expectRefusal("cut short");
}

TEST_F(TablesTest, AFileThatLacksRowsThatAnotherNamesStopsStartUpAndChangesNothing) {
    start();
    createPlayer();
    // Hero 1 comes with the player and the one added here is hero 2, which goes into slot 3. The
    // team thus names heroes 1 and 2, the ids in the reasons below.
    writeEachFile(3, 2);
    local.reset();
    const auto whole = dataDir.files();

    const auto remove = [this](const char* name) { fs::remove(file(name)); };
    const auto empty = [this](const char* name) { engine::replaceFile(file(name), ""); };
    // The returned function keeps its own copy of the statement, as it runs only later, from the
    // table of losses. Its DbFile is a temporary that closes at the end of the line, before the
    // server starts.
    const auto run = [this](std::string statement) {
        return [this, statement](const char* name) { DbFile(file(name)).run(statement); };
    };
    // The reasons tell a missing file, an empty one, a missing table and missing rows apart. Ids
    // are listed for what is really gone: losing all of role.db names heroes 1 and 2, deleting one
    // row names hero 2 alone.
    const struct {
        const char* name;
        std::function<void(const char*)> lose;
        std::string reason;
    } losses[] = {
        {"player.db", remove, "it is missing, which leaves out the player of login.db's slots (id 1)"},
        {"player.db", empty, "it is empty, which leaves out the player of login.db's slots (id 1)"},
        {"player.db", run("delete from player"), "it lacks the player of login.db's slots (id 1)"},
        {"item.db", remove, "it is missing, which leaves out the bag of login.db's players"},
        {"item.db", empty, "it is empty, which leaves out the bag of login.db's players"},
        {"item.db", run("drop table item"), "it has no table item, which leaves out the bag of login.db's players"},
        {"role.db", remove, "it is missing, which leaves out the heroes of player.db's team (id 1, 2)"},
        {"role.db", empty, "it is empty, which leaves out the heroes of player.db's team (id 1, 2)"},
        {"role.db", run("delete from role where id = 2"), "it lacks the heroes of player.db's team (id 2)"},
    };
    for (const auto& loss : losses) {
        loss.lose(loss.name);
        expectRefusal(file(loss.name), loss.reason);
        dataDir.putBack(whole);
    }
    // The player is told it in the game's language.
    remove("player.db");
    EXPECT_THAT([this] { start(); }, testing::Throws<FileRefusal>(Property(
                                         &FileRefusal::told, "player.db 不见了，缺了login.db 记下的玩家（编号 1）。")));
    dataDir.putBack(whole);
    start();
    EXPECT_THAT(local->roleDb.getAll(), ElementsAre(Key(1), Key(2)));
    EXPECT_EQ(number("item", "sum(itemCount)"), 12);
}

TEST_F(TablesTest, ALogThatIsNotTheFilesOwnStopsStartUpAndChangesNothing) {
    start();
    createPlayer();
    local->dispatch(domain::msg::BagAddReq, {.itemId = 50004, .itemCount = 12});
    local.reset();
    const auto whole = dataDir.files();
    const support::TempDir elsewhere;
    // The log is made from a copy in another directory, so the save gets no log of its own by
    // accident and its files stay in rollback mode.
    const auto logOf = [&](const std::string& name) { return journals::logOfACopy(file(name), elsewhere.path()); };

    const char* names[] = {"login.db", "player.db", "role.db", "item.db"};
    for (int i = 0; i < 4; ++i) {
        const std::string name = names[i];
        // Each file is tried with a log of its own copy and with the next file's; for item.db, the
        // last, (3 + 1) % 4 leads back to login.db. Even the first is refused, because the file's
        // header says that it keeps a rollback journal.
        for (const std::string& owner : {name, std::string(names[(i + 1) % 4])}) {
            SCOPED_TRACE(name + " with the log of " + owner);
            engine::replaceFile(file(name + "-wal"), logOf(owner));
            expectRefusal(file(name + "-wal"), "it is no log of " + name + ", whose header keeps a rollback journal");
            dataDir.putBack(whole);
        }
    }

    // A file that another program left in write-ahead mode, beside a log of its own, an older one of its own, or
    // another file's: the game never writes so, and cannot tell them apart.
    const auto writeAhead = [this](const std::vector<std::string>& statements) {
        // Both files have to be read while this connection is open: closing the last one moves the
        // log into the database and deletes it. The call changes the save's item.db, so the
        // snapshot must be put back afterwards.
        DbFile db(file("item.db"));
        db.run("pragma journal_mode = wal");
        for (const std::string& statement : statements) db.run(statement);
        return std::map<std::string, std::string>{{"item.db", *engine::readFile(file("item.db"))},
                                                  {"item.db-wal", *engine::readFile(file("item.db-wal"))}};
    };
    // The new count of 13 is in the log alone, while item.db still holds 12. That is why the start
    // without a log, at the end of this test, finds 12.
    const auto own = writeAhead({"update item set itemCount = 13"});
    auto another = own;
    another["item.db-wal"] = logOf("player.db");
    for (const auto& files : {own, another}) {
        dataDir.putBack(whole);
        for (const auto& [name, content] : files) engine::replaceFile(file(name), content);
        expectRefusal(file("item.db-wal"), "item.db was left in write-ahead mode by another program");
    }
    dataDir.putBack(whole);
    for (const auto& [name, content] : own) engine::replaceFile(file(name), content);
    fs::remove(file("item.db-wal"));
    // Without a log it is read as it stands, and turned back.
    start();
    local->dispatch(domain::msg::BagListReq);
    EXPECT_EQ(local->itemDb.getAll().begin()->second->itemCount, 12);
}

TEST_F(TablesTest, AJournalThatWouldWriteAnotherStateIntoItsFileStopsStartUpAndChangesNothing) {
    play();
    const support::TempDir elsewhere;
    const auto ofAFirstStart = [&](const std::string& name, bool withTable) {
        return journals::ofAFirstStart(elsewhere.path(), name, withTable);
    };
    // The file's own, of a commit that more commits followed.
    const auto older = journals::ofACrash(file("item.db"), {"insert into item values(null, 1, 50020, 1, 1, 0, 0, 0, "
                                                            "zeroblob(9000), 0)"});
    // These commits come after the older journal was taken, so playing it back would mix an
    // earlier state into the file. The new items 50011 and 50012 bring the ten stacks to the 12
    // rows counted at the end.
    for (int item = 0; item < 2; ++item) {
        start();
        local->dispatch(domain::msg::BagAddReq, {.itemId = 50011 + item, .itemCount = 2});
        local.reset();
    }
    const auto played = dataDir.files();

    const struct {
        const char* name;
        const char* whose;
        std::string journal;
    } cases[] = {
        {"player.db", "a first start's, making the table", ofAFirstStart("player.db", false)},
        {"player.db", "a first start's, adding the first row", ofAFirstStart("player.db", true)},
        {"role.db", "a first start's, making the table", ofAFirstStart("role.db", false)},
        {"role.db", "a first start's, adding the first row", ofAFirstStart("role.db", true)},
        {"item.db", "a first start's, making the table", ofAFirstStart("item.db", false)},
        {"item.db", "a first start's, adding the first row", ofAFirstStart("item.db", true)},
        {"item.db", "its own, two commits old", older},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("{} beside {}", c.whose, c.name));
        // The helper returns an empty string when the crash left no journal, and a case with an
        // empty journal would prove nothing.
        ASSERT_THAT(c.journal, Not(IsEmpty()));
        dataDir.putBack(played);
        engine::replaceFile(file(std::string(c.name) + "-journal"), c.journal);
        expectRefusal(file(std::string(c.name) + "-journal"), "it does not undo the file's last commit");
    }

    dataDir.putBack(played);
    start();
    // Slots count from 1 and the array from 0, so team[2] is slot 3, where play() put hero 3.
    EXPECT_EQ(local->playerDb.localPlayer()->team[2].role, 3);
    EXPECT_EQ(local->roleDb.getAll().size(), 3);
    EXPECT_EQ(number("item", "count(*)"), 12);
}

TEST_F(TablesTest, TheJournalOfACommitThatACrashCutShortUndoesItUnlessThatLeavesTheSaveShortOrAnother) {
    play();
    const auto cutShort = journals::ofACommitCutShort;

    // The deletion is committed to item.db first and its journal laid beside it afterwards.
    // Start-up plays the journal back, and the ten stacks of 3 are there again.
    engine::replaceFile(file("item.db-journal"),
                        cutShort(file("item.db"), {"delete from item", "create table spare(x)"}));
    start();
    EXPECT_FALSE(fs::exists(file("item.db-journal")));
    EXPECT_EQ(number("item", "sum(itemCount)"), 30);
    local.reset();

    // A hero that the team names once the commit is undone.
    const auto journal =
        cutShort(file("role.db"), {"insert into role(RoleExpand) values('')", "create table spare(x)"});
    // The journal is not in place yet, so role.db holds the inserted hero 4 and the team can name
    // it. Undoing the insert later would take away a hero that player.db counts on.
    start();
    local->dispatch(domain::msg::SavePlayerRoleReq, {.num = 1, .role = 4, .heroId = 13});
    local.reset();
    engine::replaceFile(file("role.db-journal"), journal);
    // The journal is to blame.
    const auto cutShortLeaves = "it is left by a save that was cut short, and played back it leaves ";
    expectRefusal(file("role.db-journal"),
                  cutShortLeaves + std::string("role.db so: it lacks the heroes of player.db's team (id 4)"));
    fs::remove(file("role.db-journal"));

    // The journal of another player's file, whose first page is one commit behind this one's.
    const support::TempDir elsewhere;
    const fs::path other = elsewhere.path() / "player.db";
    fs::copy_file(file("player.db"), other);
    // If both files stand at commit n, this takes the copy to n + 1 and the two updates of mapid
    // take the save's file to n + 2. The copy's journal then holds a first page of n + 1, just as
    // the journal of the save's own last commit would, so the counter raises no objection and the
    // playerid of 5000 has to.
    DbFile(other).run("update player set playerid = 5000");
    for (const int map : {2, 3}) sql("player", fmt::format("update player set mapid = {}", map));
    engine::replaceFile(file("player.db-journal"),
                        journals::ofACrash(other, {"update player set level = 2", "create table spare(x)"}));
    expectRefusal(file("player.db-journal"),
                  cutShortLeaves + std::string("player.db so: it would hold another player"));
}

TEST_F(TablesTest, AJournalThatNamesAJournalOfACommitThatIsNoneOfTheSavesStopsStartUpAndChangesNothing) {
    play();
    // This journal does belong to the last commit of item.db, so the name added to its end is the
    // only reason to refuse it.
    const auto journal = journals::ofACommitCutShort(file("item.db"), {"delete from item", "create table spare(x)"});
    const support::TempDir elsewhere;
    engine::replaceFile(elsewhere.path() / "precious", "kept");
    // SQLite deletes the journal that a commit shared with other files once it has undone the commit.
    const auto naming = [&](const fs::path& shared) {
        const std::string name = shared.string();
        std::uint32_t sum = 0;
        // Bytes count as signed, so one of 0xE5 adds -27, and the unsigned sum wraps around at 32
        // bits.
        for (const char byte : name) sum += static_cast<std::uint32_t>(static_cast<signed char>(byte));
        std::string trailer = name;
        // Both numbers are written with the highest byte first: a length of 300 becomes 00 00 01
        // 2C.
        for (const std::uint32_t field : {static_cast<std::uint32_t>(name.size()), sum}) {
            for (int shift = 24; shift >= 0; shift -= 8) trailer += static_cast<char>(field >> shift);
        }
        return journal + trailer + std::string("\xd9\xd5\x05\xf9\x20\xa1\x63\xd7", 8);
    };
    for (const fs::path& shared : {elsewhere.path() / "precious", file("player.key"), file("role.db")}) {
        SCOPED_TRACE(shared);
        // The file has to exist for the case to mean anything, as SQLite does not play back a
        // journal whose shared journal is gone.
        ASSERT_TRUE(fs::exists(shared));
        engine::replaceFile(file("item.db-journal"), naming(shared));
        expectRefusal(file("item.db-journal"), fmt::format("it names {} as the journal of its commit, which is none "
                                                           "of this save's, and SQLite would delete that file",
                                                           shared.string()));
    }
    // This file lies outside the data directory, where the comparison in expectRefusal does not
    // look.
    EXPECT_EQ(engine::readFile(elsewhere.path() / "precious"), "kept");
}

TEST_F(TablesTest, AJournalOfAnotherSavesFileWhoseChangeCounterLinesUpStopsStartUpAndChangesNothing) {
    play();
    // The server gives the files of a save a number other than 0, by which the copy below can be
    // told from the original.
    EXPECT_NE(sql("item", "pragma user_version").at(0), Value(0.0));
    // Reads the low two bytes of the change counter in SQLite's header, which is stored with its
    // highest byte first: 01 and 04 make 260. The casts keep bytes above 127 from turning
    // negative.
    const auto counterOf = [](const fs::path& path) {
        const std::string bytes = engine::readFile(path).value();
        return std::uint8_t(bytes[26]) << 8 | std::uint8_t(bytes[27]);
    };
    // Another save's bag, of as many commits.
    const support::TempDir elsewhere;
    const fs::path other = elsewhere.path() / "item.db";
    fs::copy_file(file("item.db"), other);
    // From commit n, this line and the next take the copy to n + 2, and the loop takes the save's
    // file to n + 3. The counter then fits a journal of the file's own last commit, and the
    // different user_version is what gives it away.
    DbFile(other).run("pragma user_version = 77");
    DbFile(other).run("update item set itemCount = 500");
    while (counterOf(file("item.db")) < counterOf(other) + 1) sql("item", "update item set status = status + 1");
    engine::replaceFile(file("item.db-journal"),
                        journals::ofACrash(other, {"update item set itemCount = 1", "create table spare(x)"}));
    expectRefusal(file("item.db-journal"), "it is the journal of another file");
}

TEST_F(TablesTest, AnOlderCopyOfOneFileOrAnotherSavesAmongTheRestStopsStartUpAndChangesNothing) {
    play();
    local.reset();
    std::map<std::string, std::string> older;
    for (const char* name : {"login.db", "player.db", "role.db", "item.db"})
        older[name] = *engine::readFile(file(name));
    start();
    // The team keeps to the heroes that the older role.db has too, or it would lack one.
    writeEachFile(2, 1);
    local.reset();
    const auto played = dataDir.files();

    // One file at a time goes back to its earlier state while the other three keep the later one.
    // An older file is in itself one that the server has started from, so it takes the others to
    // show that it is behind.
    for (const auto& [name, bytes] : older) {
        SCOPED_TRACE(name);
        engine::replaceFile(file(name), bytes);
        expectRefusal(file(name), "it is an older copy: it was last written at step");
        dataDir.putBack(played);
    }
    // Another save's bears another number.
    DbFile(file("item.db")).run("pragma user_version = 4711");
    expectRefusal(file("item.db"), "it is of another save: the save's other files know it by another number");
    dataDir.putBack(played);
    // A step whose commit fails, as while another program reads a file, leaves no stamp in what later steps tell.
    start();
    {
        // A plain "begin" takes no lock; the select does, and holds it until the transaction ends.
        // The purchase below therefore cannot commit to item.db. The closing brace ends the
        // reader, so that the next step can be written.
        DbFile reader(file("item.db"));
        reader.run("begin");
        reader.run("select count(*) from item");
        local->dispatch(domain::msg::BagAddReq, {.itemId = 50004, .itemCount = 1});
    }
    local->dispatch(domain::msg::SetCurrentMapId, 2);
    start();
    // Three heroes come from play() and the fourth from writeEachFile().
    EXPECT_EQ(local->roleDb.getAll().size(), 4);
}

TEST_F(TablesTest, ExtraFieldsThatCannotBeReadStopStartUpAndChangeNothing) {
    start();
    createPlayer();
    const std::string extras = R"({"paidTo":{"coin":1700000000},"owed":[{"id":1,"balance":"coin","amount":500}]})";
    // Sets the text in the record in memory and then saves that record, so the server itself
    // writes the row that the cases below spoil.
    local->playerDb.localPlayer()->PlayerExpand = extras;
    local->playerDb.update(*local->playerDb.localPlayer());
    local.reset();
    // The first and last texts are broken JSON, while the array and the string are valid JSON but
    // no object. Both kinds have to be refused.
    for (const std::string& spoiled : {extras.substr(0, extras.size() - 1), std::string("[") + extras + "]",
                                       std::string("\"text\""), std::string("{")}) {
        SCOPED_TRACE(spoiled);
        sql("player", fmt::format("update player set PlayerExpand = '{}'", spoiled));
        expectRefusal(file("player.db"), "the extra fields (PlayerExpand) of player 1 cannot be read");
    }
    sql("player", fmt::format("update player set PlayerExpand = '{}'", extras));
    start();
    EXPECT_EQ(local->playerDb.localPlayer()->PlayerExpand, extras);
}

TEST_F(TablesTest, SavingGoesByTheSelection) {
    start();
    RoleDb& table = local->roleDb;
    for (int level = 1; level <= 3; ++level) table.insert({.level = level});
    // Held on to in order to see, further down, whether a save changes a record that was handed
    // out earlier.
    const auto handedOut = table.get(1);

    table.set_invalid_1(3);
    table.login();
    EXPECT_THAT(table.getAll(), ElementsAre(Key(1), Key(2)));
    // The next id is 3 although the table still has a row 3, which is marked invalid and not in
    // the selection.
    EXPECT_EQ(table.getNextId(), 3);

    clock.advance(10);
    domain::RoleRecord changed{.id = 1, .level = 8};
    table.save(changed);
    EXPECT_EQ(table.get(1, &domain::RoleRecord::level), 8);
    EXPECT_EQ(number("role", "updateTime"), StartTime + 10);
    // The save put a new record in place of the old one, so the pointer taken earlier still shows
    // level 1.
    EXPECT_EQ(handedOut->level, 1);

    // Row 3 is outside the selection, so the save leaves its level at 3 and adds a row 4 with
    // level 9 instead of overwriting it.
    domain::RoleRecord unselected{.id = 3, .level = 9};
    table.save(unselected);
    table.deleteRow(2);
    EXPECT_THAT(table.getAll(), ElementsAre(Key(1), Key(3), Key(4)));
    EXPECT_THAT(sql("role", "select level from role"), ElementsAre(Value(8.0), Value(3.0), Value(9.0)));
}

TEST_F(TablesTest, ReadsTheOddValuesOfAForeignSave) {
    start();
    createPlayer();
    // SQLite stores a value even if it does not suit the column's type, so another program can
    // leave any of these behind.
    sql("player", "update player set gold = 'many', coin = 5000000000, level = 1e30, exp = 12.5, powerValue = -5");
    start();
    EXPECT_TRUE(console.printed("player row 1: level 1e+30 is read as 536870912"));
    EXPECT_TRUE(console.printed("player row 1: powerValue -5 is read as 0"));

    const auto player = local->playerDb.localPlayer();
    EXPECT_EQ(player->name, "O'Brien 兽");
    EXPECT_EQ(player->gold, 0);
    EXPECT_EQ(player->coin, 5'000'000'000);
    // A level of 1e30 is cut to the field's limit, the 536870912 of the message above, while coin
    // keeps its 5000000000, which is more than 32 bits hold. The 12.5 of exp loses its fraction.
    EXPECT_EQ(player->level, domain::FieldLimit<int>);
    EXPECT_EQ(player->exp, 12);
    EXPECT_EQ(player->powerValue, 0);
}

TEST_F(TablesTest, ThePasswordIsSealedUnderAPrivateKey) {
    start();
    createPlayer();
    local->dispatch(domain::msg::PlayerListReq);
    start();

    EXPECT_EQ(local->playerDb.localPlayer()->pwd, "hunter2");
    EXPECT_THAT(*engine::readFile(file("player.db")), Not(HasSubstr("hunter2")));
    EXPECT_EQ(fs::status(file("player.key")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    // Shows that the request was logged at all, without which the missing password in the next
    // line would prove nothing.
    EXPECT_TRUE(console.printed("LoginModule:netCreatePlayerReq"));
    EXPECT_FALSE(console.printed("hunter2"));

    // Swaps the last character of the sealed text for another: a 0 becomes 1 and anything else
    // becomes 0. The length stays the same, and the password then reads as empty without stopping
    // start-up.
    sql("player", "update player set pwd = substr(pwd, 1, length(pwd) - 1) || iif(pwd like '%0', '1', '0')");
    start();
    EXPECT_EQ(local->playerDb.localPlayer()->pwd, "");
}

TEST_F(TablesTest, AClearPasswordIsReadAndSealedByTheNextSave) {
    start();
    createPlayer();
    sql("player", "update player set pwd = 'in-the-clear'");
    start();
    EXPECT_EQ(local->playerDb.localPlayer()->pwd, "in-the-clear");

    // Changing the map saves the player's row, and the password is sealed along with it.
    local->dispatch(domain::msg::SetCurrentMapId, 2);
    // The search goes through all bytes of the file, so a remnant of the old row in unused space
    // would fail it too.
    EXPECT_THAT(*engine::readFile(file("player.db")), Not(HasSubstr("in-the-clear")));
}

TEST_F(TablesTest, ALostKeyCostsOnlyThePasswordUntilItIsBack) {
    start();
    createPlayer();
    fs::rename(file("player.key"), file("elsewhere"));
    start();
    // This save happens while the key is gone and the password in memory is empty. It must leave
    // the sealed text in the row alone, or the password could not come back with the key below.
    local->dispatch(domain::msg::SetCurrentMapId, 2);
    EXPECT_EQ(local->playerDb.localPlayer()->pwd, "");
    EXPECT_EQ(number("player", "mapid"), 2);

    fs::rename(file("elsewhere"), file("player.key"));
    start();
    EXPECT_EQ(local->playerDb.localPlayer()->pwd, "hunter2");
}

} // namespace
} // namespace server
