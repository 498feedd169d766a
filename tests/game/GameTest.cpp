/*
 * Starts whole games on a temporary data directory and checks what a save survives and which
 * damaged or mismatched files stop the start. Most tests play a little, end the game, change files
 * in the directory and start again, expecting either the saved state or a refusal that leaves the
 * files as they were. Answers from the backend arrive while wait() runs, so a test has to wait
 * before it relies on them. The later tests cover how a refusal is put to the player, and how the
 * visible size follows the window's frame.
 */
#include "Game.h"

#include <ranges>
#include <sstream>

#include "Refusal.h"

#include "app/App.h"
#include "backend/StandIn.h"
#include "engine/core/FileUtils.h"
#include "engine/net/CurlTransport.h"
#include "engine/scene/Director.h"
#include "engine/scene/Input.h"
#include "engine/ui/Label.h"
#include "server/Journals.h"
#include "server/ServerApp.h"
#include "support/EngineTest.h"

namespace {

namespace fs = std::filesystem;
using client::app;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

/// Statements that a commit adds so that a crash's journal holds the first page, as a real commit's does once it has
/// raised the change counter, and that leave the tables as they were.
constexpr const char* TouchFirstPage[] = {"create table spare(x)", "drop table spare"};

class GameTest : public support::EngineTest {
protected:
    GameTest() {
        // Sends the requests out over real HTTP, as the backends in these tests listen on local
        // ports.
        network.setExchange([this](const engine::HttpRequest& request) { return curl.exchange(request); });
    }

    void start(const Config& config = {}) {
        // The old game has to end before the next one is built, since a second game on the same
        // directory is refused. If the constructor throws, game stays empty and a later start()
        // begins afresh.
        game.reset();
        game.emplace(config);
    }

    /// Makes the save's character, as the creation screen does, and gives its id at the backend.
    std::int64_t createPlayer() {
        std::int64_t playerid = 0;
        // Works in two steps: the backend makes the character and answers with its id and pwd, and
        // that answer then creates the same player on the game's own server.
        app().backend.post("/v2/creatplayer.php", {{"uuid", 111}, {"name", "阿宝"}}, [&](const auto& created) {
            playerid = *created.integer("playerid");
            app().network_.send(domain::msg::CreatePlayerReq, {playerid, "阿宝", *created.text("pwd")});
        });
        // Both callbacks refer to the local playerid, so they have to run before this returns.
        // Without an answer the id stays 0.
        wait(1);
        return playerid;
    }

    fs::path file(std::string_view name) const { return dataDir.path() / name; }

    /// The first value of a statement's result on the backend's file, read as another program would.
    double backendNumber(const std::string& query) const {
        // Stays -1 if the statement gives no row; a value that is not a number throws from
        // std::get.
        double found = -1;
        server::DbFile db(file("backend.db"));
        db.run(query, {}, [&](const auto& row) { found = std::get<double>(row.at(0).value()); });
        return found;
    }

    void expectRefusal(const fs::path& path, const std::string& reason, const Config& config = {}) {
        // Taken before start(), which also ends a game that still runs, so anything written by
        // that closing would count as a change too.
        const auto before = dataDir.files();
        EXPECT_THAT([&] { start(config); },
                    ThrowsMessage<std::runtime_error>(HasSubstr(path.string() + ": " + reason)));
        EXPECT_THAT(dataDir.changedSince(before), IsEmpty()) << reason;
    }

    // Declared before game, so it is destroyed after it and can still carry requests while the
    // game closes.
    engine::CurlTransport curl;
    std::optional<Game> game;
};

TEST_F(GameTest, ClosingAtOnceLosesNeitherAPaymentNorADelayedChange) {
    start();
    app().backend.post("/v2/creatplayer.php", {{"uuid", 111}, {"name", "阿宝"}}, [](const auto& created) {
        app().network_.send(domain::msg::CreatePlayerReq, {*created.integer("playerid"), "阿宝", *created.text("pwd")});
    });
    wait(1);

    // With 0.3 s on the way and no frame run before the reset below, neither the payment nor the
    // change of map can have been answered when the game ends.
    network.setDelay("*", 0.3, 0);
    app().treasury.owe({{client::Balance::Coin, 70}}, {});
    app().playerControl.SetCurrentMapId(4);
    game.reset();
    EXPECT_EQ(engine::director().runningScene(), nullptr);

    // What is owed was written down, and the next start sends it.
    start();
    app().playerControl.requestServer();
    wait(3);
    EXPECT_EQ(app().playerModel.coin, 70);
    EXPECT_EQ(app().playerModel.mapid, 4);
}

TEST_F(GameTest, ASecondGameOnTheSameDirectoryIsRefused) {
    start();
    // Built directly, because start() would end the first game and so free the directory.
    EXPECT_THAT([] { Game second({}); }, ThrowsMessage<std::runtime_error>(HasSubstr("another game is running on it")));
}

TEST_F(GameTest, AFailedStartLeavesNothingBehindToBlockTheNext) {
    const auto damaged = dataDir.path() / "item.db";
    // The file's first bytes are not SQLite's header, so it cannot be opened as a database.
    engine::replaceFile(damaged, std::string(5000, 'x'));
    EXPECT_THAT([this] { start(); }, ThrowsMessage<std::runtime_error>(HasSubstr(damaged.string())));
    // The failed constructor must also take back the global app, or the next game would meet the
    // remains of this one.
    EXPECT_THROW(app(), std::logic_error);

    std::filesystem::remove(damaged);
    game.emplace(Config{.backend = "127.0.0.1:1"});
    EXPECT_EQ(game->backendAddress(), "127.0.0.1:1");
}

TEST_F(GameTest, AJournalOrLogOfTheBackendsFileThatWouldWriteAnotherStateIntoItStopsTheStartAndChangesNothing) {
    start();
    createPlayer();
    game.reset();
    const support::TempDir elsewhere;
    const auto backendFile = file("backend.db");
    // Its own, of a commit that more commits followed: the player's money back to what it was.
    const auto older = server::journals::ofACrash(backendFile, {"update player set gold = 1, coin = 1"});
    for (int commit = 0; commit < 2; ++commit) {
        // Each pass opens the file, commits and closes it again. The two passes add 2 * 4350 =
        // 8700 gold, the sum checked at the end.
        server::DbFile(backendFile).run("update player set gold = gold + 4350, coin = coin + 44851");
    }
    const auto played = dataDir.files();

    const struct {
        const char* whose;
        std::string journal;
    } cases[] = {
        {"a first start's, making the table", server::journals::ofAFirstStart(elsewhere.path(), "backend.db", false)},
        {"a first start's, adding the first row",
         server::journals::ofAFirstStart(elsewhere.path(), "backend.db", true)},
        {"its own, two commits old", older},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.whose);
        // With an empty journal there would be nothing to play back, and the case would prove
        // nothing.
        ASSERT_THAT(c.journal, Not(IsEmpty()));
        // Each case starts from the same files, so a journal left by the case before it cannot
        // decide the result.
        dataDir.putBack(played);
        engine::replaceFile(file("backend.db-journal"), c.journal);
        expectRefusal(file("backend.db-journal"), "it does not undo the file's last commit");
    }
    dataDir.putBack(played);
    engine::replaceFile(file("backend.db-wal"), server::journals::logOfACopy(backendFile, elsewhere.path()));
    expectRefusal(file("backend.db-wal"), "it is no log of backend.db, whose header keeps a rollback journal");

    dataDir.putBack(played);
    // With the foreign files gone the same save starts, and it still has the gold of both commits.
    start();
    game.reset();
    EXPECT_EQ(backendNumber("select gold from player"), 8700);
    // Its own number, by which a journal of another save's file is told.
    EXPECT_GT(backendNumber("pragma user_version"), 0);
}

TEST_F(GameTest, TheBackendsFileMustHoldTheSavesPlayerOrTheStartStopsAndChangesNothing) {
    start();
    const auto playerid = createPlayer();
    game.reset();
    const auto backendFile = file("backend.db");
    // The refusals below share these words, and the id in them ties each one to the player of this
    // save.
    const auto lacking = fmt::format("the player of player.db (id {})", playerid);
    const auto ofAnother = lacking + ", so one of the two files is of another save";

    // A crash's own journal is played back as it was.
    engine::replaceFile(file("backend.db-journal"),
                        server::journals::ofACommitCutShort(
                            backendFile, {"update player set gold = 8700", TouchFirstPage[0], TouchFirstPage[1]}));
    start();
    game.reset();
    EXPECT_FALSE(fs::exists(file("backend.db-journal")));
    // The commit that was cut short had set 8700, and the journal keeps the state before it.
    // Playing it back gives 0 and uses the journal up.
    EXPECT_EQ(backendNumber("select gold from player"), 0);

    // One whose commit gave the file the player.
    server::DbFile(backendFile).run(fmt::format("update player set playerid = 1 where playerid = {}", playerid));
    engine::replaceFile(file("backend.db-journal"),
                        server::journals::ofACommitCutShort(
                            backendFile, {fmt::format("update player set playerid = {} where playerid = 1", playerid),
                                          TouchFirstPage[0], TouchFirstPage[1]}));
    expectRefusal(file("backend.db-journal"),
                  "it is left by a save that was cut short, and played back it leaves "
                  "backend.db so: it lacks " +
                      ofAnother);
    fs::remove(file("backend.db-journal"));
    // With the journal removed, the file stands as the interrupted commit left it, with the
    // player's id in place. That is why the start at the end of this test succeeds from this
    // snapshot.
    const auto played = dataDir.files();

    // Another backend's file, and none.
    const support::TempDir elsewhere;
    // A temporary that ends with this statement, so its backend.db is complete and closed when it
    // is copied.
    backend::StandIn({.dataDir = elsewhere.path()});
    fs::copy_file(elsewhere.path() / "backend.db", backendFile, fs::copy_options::overwrite_existing);
    expectRefusal(backendFile, "it lacks " + ofAnother);
    fs::remove(backendFile);
    expectRefusal(backendFile, "it is missing, which leaves out " + lacking);
    // A save from before the note of its backend hears how to start one made elsewhere.
    fs::remove(file("backend.txt"));
    expectRefusal(backendFile, "it is missing, which leaves out " + lacking +
                                   "; a character made on a backend of its own is started with --backend HOST:PORT");

    dataDir.putBack(played);
    start();
    // rfind() with position 0 matches at the very start only, so this asks whether the address
    // begins with the local host. The port is left open.
    EXPECT_EQ(game->backendAddress().rfind("127.0.0.1:", 0), 0);
}

TEST_F(GameTest, AnOlderCopyOfTheBackendsFilePutBackStopsTheStartAndChangesNothing) {
    start();
    const auto playerid = createPlayer();
    game.reset();
    // Read while no game runs, and after the player was made. The older file therefore holds the
    // player too, and a check for a missing player would let it pass.
    const std::string older = *engine::readFile(file("backend.db"));
    start();
    app().backend.post("/v2/addgold.php", {{"playerid", playerid}, {"gold", 300}}, [](const auto&) {});
    wait(1);
    // A step of the game after it, as the goods that a payment buys.
    app().playerControl.SetCurrentMapId(4);
    wait(1);
    game.reset();

    engine::replaceFile(file("backend.db"), older);
    expectRefusal(file("backend.db"), "it is an older copy");
}

TEST_F(GameTest, ACharacterMadeOnABackendOfItsOwnIsServedByItWithoutTheOption) {
    const support::TempDir elsewhere;
    const backend::StandIn own({.dataDir = elsewhere.path()});
    start({.backend = own.address()});
    const auto playerid = createPlayer();
    ASSERT_GT(playerid, 0);

    game.reset();
    // A mark set straight in this backend's file. When the game shows 321 coins later, they can
    // only have come from this backend.
    server::DbFile(elsewhere.path() / "backend.db").run("update player set coin = 321");

    start();
    EXPECT_EQ(game->backendAddress(), own.address());
    // The built-in backend was not used at all, or it would have left its file here.
    EXPECT_FALSE(fs::exists(file("backend.db")));
    app().playerControl.requestServer();
    wait(3);
    EXPECT_EQ(app().playerModel.coin, 321);

    // Another backend would not know it.
    expectRefusal(file("backend.txt"),
                  fmt::format("the character was made on the backend at {}, not on 127.0.0.1:1", own.address()),
                  {.backend = "127.0.0.1:1"});
    // Naming the backend is no fault in itself: the address that the save already notes is
    // accepted.
    start({.backend = own.address()});
    EXPECT_EQ(game->backendAddress(), own.address());
}

TEST_F(GameTest, ACharacterOfTheBuiltInBackendIsNotTakenToAnother) {
    start();
    createPlayer();
    game.reset();
    // The other direction of the test above: a character of the built-in backend is bound to it
    // just as firmly.
    expectRefusal(file("backend.txt"), "the character was made on the built-in backend, not on 127.0.0.1:1",
                  {.backend = "127.0.0.1:1"});
}

TEST_F(GameTest, TheNoteOfTheBackendIsAShortLineThatIsAnAddressOrNothing) {
    const support::TempDir elsewhere;
    const backend::StandIn own({.dataDir = elsewhere.path()});
    start({.backend = own.address()});
    createPlayer();
    game.reset();
    const auto note = file("backend.txt");

    // Blanks around it are no part of it.
    engine::replaceFile(note, fmt::format(" \t{}\r\n\n", own.address()));
    start();
    EXPECT_EQ(game->backendAddress(), own.address());
    game.reset();

    const char* notAnAddress = "it holds no backend's address (HOST:PORT, or nothing for the built-in backend)";
    // The second note is given its length, 15, because a plain C string would end at the zero byte
    // after the 12 characters of the address. Port 99999 is above 65535, the highest there is. The
    // last note would be a valid address once its blanks were cut off, so its length alone has to
    // refuse it.
    const struct {
        std::string note;
        std::string reason;
    } cases[] = {
        {"garbage", notAnAddress},
        {std::string("127.0.0.1:80\0\x01\xff", 15), notAnAddress},
        {"/home/ah/backend", notAnAddress},
        {"http://127.0.0.1:8080", notAnAddress},
        {own.address() + "\n" + own.address(), notAnAddress},
        {"127.0.0.1:99999", notAnAddress},
        {std::string(1 << 20, ' ') + own.address(), "it is longer than a backend's address (300 bytes at most)"},
    };
    for (const auto& c : cases) {
        // Cut to 40 characters, as one of the notes is a megabyte of blanks.
        SCOPED_TRACE(c.note.substr(0, 40));
        engine::replaceFile(note, c.note);
        expectRefusal(note, c.reason);
    }
    fs::remove(note);
    // A folder of that name exists but cannot be read as a note, which calls for a reason of its
    // own.
    fs::create_directory(note);
    expectRefusal(note, "it is no file");
}

TEST_F(GameTest, ARefusedStartIsToldInTheGamesOwnWindowAndLanguage) {
    start();
    createPlayer();
    game.reset();
    // login.db stays and still names the player, which is how the loss of player.db is noticed.
    fs::remove(file("player.db"));
    std::optional<RefusalText> text;
    try {
        start();
    } catch (const std::exception& error) {
        text = explainRefusal(error, dataDir.path());
    }
    // If start() did not throw, text is empty, and the test has to stop here before it is
    // dereferenced.
    ASSERT_TRUE(text);
    EXPECT_EQ(text->happened, "player.db 不见了，缺了login.db 记下的玩家（编号 1）。");
    EXPECT_EQ(text->where, "player.db\n存档文件夹：" + dataDir.path().string());
    EXPECT_EQ(text->todo, server::FileRefusal::PutBack);

    bool closed = false;
    // The start has failed and no game exists, so the scene has to run on the director alone.
    engine::director().runScene(refusalScene(*text, [&] { closed = true; }));
    // Ends a frame before the running scene is read, so that the new scene has taken its place.
    engine::director().endFrame();
    const engine::Scene& scene = *engine::director().runningScene();
    for (const auto& [name, shown] :
         {std::pair{"happened", text->happened}, {"where", text->where}, {"todo", text->todo}}) {
        EXPECT_EQ(dynamic_cast<const engine::Label&>(*scene.findByName(name)).text(), shown);
    }
    const engine::Vec2 button = scene.findByName("close")->worldPosition();
    engine::input().press(button);
    engine::input().release(button);
    frames();
    EXPECT_TRUE(closed);
}

TEST_F(GameTest, ASaveWithoutACharacterIsServedByTheBackendOfItsStart) {
    start({.backend = "127.0.0.1:1"});
    // No character was made in the first start, so its backend does not bind the save, and a start
    // without the option gets the built-in one.
    start();
    EXPECT_NE(game->backendAddress(), "127.0.0.1:1");
    EXPECT_TRUE(fs::exists(file("backend.db")));
}

TEST_F(GameTest, ARefusedStartIsToldInAWindowAsWellAsOnTheTerminal) {
    // Takes the place of a real message box and keeps each title and text for the checks below.
    struct Window : engine::Alert {
        void show(std::string_view title, std::string_view text) override { shown.emplace_back(title, text); }
        std::vector<std::pair<std::string, std::string>> shown;
    } window;
    std::ostringstream terminal;
    start();
    createPlayer();
    game.reset();
    fs::remove(file("backend.db"));

    std::string reason;
    try {
        start();
    } catch (const std::exception& error) {
        reason = error.what();
        tellRefusal(error, terminal, window);
    }
    EXPECT_THAT(reason, testing::StartsWith(fmt::format("cannot use {}: it is missing", file("backend.db").string())));
    EXPECT_EQ(terminal.str(), "beast-trail: " + reason + "\n");
    ASSERT_EQ(window.shown.size(), 1);
    EXPECT_EQ(window.shown[0].first, "妖兽行无法启动");
    // In lines that a box shows whole.
    std::string text = window.shown[0].second;
    EXPECT_THAT(text, HasSubstr("\n"));
    for (const auto line : std::views::split(text, '\n')) EXPECT_LE(std::ranges::distance(line), 80);
    // Wrapping may only turn spaces into line breaks, so turning them back has to give the reason
    // word for word.
    std::ranges::replace(text, '\n', ' ');
    EXPECT_EQ(text, reason);
}

TEST(ConfigTest, OnlyAClearlyWideFrameIsFittedToItsHeight) {
    const Config config;
    // Fitted to the width: 720 / 1080 is 2/3, and 2400 * 2/3 = 1600.
    EXPECT_EQ(config.visibleSize({1080, 2400}), (engine::Size{720, 1600}));
    EXPECT_EQ(config.visibleSize({1340, 1000}).width, 720);
    // At 1.5 times as wide as high the height is fixed at 1280 instead, and 1500 * 1.28 = 1920. A
    // ratio of 1.34, as above, is still fitted to the width.
    EXPECT_EQ(config.visibleSize({1500, 1000}), (engine::Size{1920, 1280}));
}

} // namespace
