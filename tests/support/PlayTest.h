#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <optional>

#include "app/App.h"
#include "playtest/Driver.h"
#include "support/ConsoleCapture.h"
#include "support/TempDir.h"

namespace support {

/// The portrait screens from 3:4 to 9:20 that every screen must suit, in pixels.
inline constexpr std::array<engine::Size, 5> PortraitScreens{
    {{768, 1024}, {600, 800}, {720, 1280}, {720, 1600}, {1080, 1920}}};
/// Names a test by its screen, such as "720x1280".
std::string screenName(const testing::TestParamInfo<engine::Size>& screen);

/// The visible nodes below `root`, down to the last label, but for the branches that `skip` names.
std::vector<const engine::Node*> visiblePieces(const engine::Node& root, const std::vector<std::string>& skip = {});
/// Fails for a piece that lies on the gold frame of a kit panel, or outside it.
void expectWithinFrame(const engine::Node& piece, const engine::Node& panel, std::string_view screen);
/// Fails for anything in the panel of that dialog that lies on its frame but its head (the title and the close and help
/// buttons), and for what `expectLegible` refuses there.
void expectDialogInShape(const std::string& layer);
/// Fails for a prompt's banner that covers a title, a close button or a back button, and for two banners that are read
/// through each other. Returns how many banners show.
int expectBannersClearOfHeads(std::string_view when);
/// Fails for a label whose box is lower than the kit's smallest caption, and for a button lower than a fingertip.
void expectLegible(const std::vector<const engine::Node*>& pieces, std::string_view screen);

/// The whole game, played by touch on a simulated clock, with its save in a temporary directory. A test begins with
/// `start` or `startWithPlayer`. A tap that cannot be done, and any fault on the console, fails it.
class PlayTest : public testing::Test, public playtest::Gestures {
protected:
    /// The game first, as its last requests still reach the members below.
    ~PlayTest() override { driver.reset(); }

    /// Starts the game on the save as it is, at the time `now`.
    void start(engine::Size size = {720, 1280});
    /// Starts a new game, creates a player and waits until the hub has made its entry requests and its settlement.
    void startWithPlayer(engine::Size size = {720, 1280});
    void stop();
    /// Closes the game and starts it again that much later.
    void restart(double secondsAway = 0);
    /// Sets the device's clock that far from the true time, until it is set again or the game stops.
    void setClockWrong(double seconds);
    /// The time as the backend knows it, whatever the device's clock says.
    double trueTime() const;

    void frames(int count = 1) override;
    /// Runs until `done` holds, and fails the test when it does not within the time.
    void waitUntil(const std::function<bool()>& done, double seconds = 120);

    static bool shows(std::string_view path) { return playtest::find(path) != nullptr; }
    /// Of the topmost visible match; throws when there is none.
    static engine::Node& node(std::string_view path);
    static std::string text(std::string_view path) { return node(path).describe().text.value_or(""); }
    static std::string image(std::string_view path) { return node(path).describe().image.value_or(""); }
    /// Of every visible match, in drawing order.
    static std::vector<std::string> texts(std::string_view path);
    /// Since the previous call.
    std::vector<std::string> prompts() { return driver->takePrompts(); }

    struct Gift {
        std::int64_t gold = 0, coin = 0, exp = 0;
        std::map<int, int> items; ///< counts by item id
    };
    /// Grants through the controls, and waits until the models show it.
    void give(const Gift& gift);

    /// Requests to that backend path, such as "getqq", leave and return that many seconds late. "*" means all.
    void delay(std::string name, double out, double back) { driver->network().setDelay(std::move(name), out, back); }
    /// The bodies (of a GET, the URLs) of the requests that have reached that path, in order.
    std::vector<std::string> sentTo(const std::string& name) const;

    /// Writes NAME.png into the directory that the environment variable BEAST_TRAIL_SHOTS names, if it is set.
    void shot(const std::string& name) const;
    /// Opens each dialog by its button, holds it to `expectDialogInShape` once it has loaded, and closes it by its
    /// mask.
    void expectDialogsInShape(const std::vector<std::pair<std::string, std::string>>& openersAndDialogs);

    /// Answers by path name ("*": all), given in place of the backend's. Status 0 is a backend that is down.
    std::map<std::string, engine::HttpResponse> scripted;
    /// Like `scripted`, but each answer is made anew for its request. These win over `scripted`.
    std::map<std::string, std::function<engine::HttpResponse()>> answering;
    /// Answers given in place of the backend's once it has done what was asked, as a line that spoils replies would.
    std::map<std::string, engine::HttpResponse> answeredAfter;
    /// A gateway that gives this answer at once, while the backend does what was asked that many seconds later.
    struct Late {
        engine::HttpResponse answer;
        double seconds;
    };
    std::map<std::string, Late> madeLate;
    /// Asks the backend itself, past the line and its rules, with the player's id added to the body.
    std::string askBackend(std::string_view path, const std::string& members = "") const;
    /// Spends every boss and arena attempt at the backend, so that the hours of the time away show: an hour onto a
    /// full count is never sent, as no reading could show it.
    void spendEveryAttempt() const;
    /// The player's record as the backend holds it now.
    frameworks::JsonReader backendRecord() const;
    std::vector<engine::HttpRequest> requests;
    /// Seconds by which the backend's clock runs ahead of the device's; negative when it runs behind.
    std::int64_t clockAhead = 0;
    double now = 1'700'000'000;
    ConsoleCapture console;
    TempDir dataDir;
    std::optional<playtest::Driver> driver;

private:
    struct Pending {
        double at;
        engine::HttpRequest request;
    };

    engine::Size size_;
    double startedAt_ = 0;
    std::vector<Pending> late_;
    engine::SimulatedNetwork::Exchange backend_; ///< the backend itself, past the line
    std::string backendRoot_;
};

} // namespace support
