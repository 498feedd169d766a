/*
 * Runs the whole game through a driver and stands between it and its backend. The function that
 * start() hands to the driver records requests and decides whether the real backend, a script or a
 * delay answers them. The first request after a start also yields the backend and its address,
 * which frames() and askBackend() need later. Time continues over stop() and start() through
 * `now`, and requests still pending survive a restart. The free functions at the end walk the
 * visible nodes and check how they are laid out.
 */
#include "support/PlayTest.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

namespace support {
namespace {

// The name must fill the whole place between the version and the ending, so a longer script name
// that merely contains it does not match.
bool goesTo(const engine::HttpRequest& request, const std::string& name) {
    return name == "*" || request.url.find("/v2/" + name + ".php") != std::string::npos;
}

} // namespace

void PlayTest::start(engine::Size size) {
    size_ = size;
    // The order decides which rule wins: a late answer first, then a made one, then a script, and
    // the real backend last. An answer from `answeredAfter` replaces either of the last two.
    const auto intercept = [this](const engine::HttpRequest& request, const auto& real) {
        if (!backend_) {
            backend_ = real;
            backendRoot_ = request.url.substr(0, request.url.find("/v2/"));
        }
        // Recording comes before the choices below, so sentTo() also sees requests that never
        // reach the backend.
        requests.push_back(request);
        const auto matches = [&](const auto& s) { return goesTo(request, s.first); };
        if (const auto late = std::ranges::find_if(madeLate, matches); late != madeLate.end()) {
            // The client gets its answer now, while the request itself waits until frames() finds
            // its time has come.
            late_.push_back({trueTime() + late->second.seconds, request});
            return late->second.answer;
        }
        if (const auto made = std::ranges::find_if(answering, matches); made != answering.end()) return made->second();
        // From the back, so that a name wins over "*".
        const auto script = std::find_if(scripted.rbegin(), scripted.rend(), matches);
        // A scripted request is not passed on, so the backend's state stays as it was.
        engine::HttpResponse response = script == scripted.rend() ? real(request) : script->second;
        if (const auto after = std::ranges::find_if(answeredAfter, matches); after != answeredAfter.end()) {
            // Here the backend has already handled the request unless a script took it, and only
            // the client is told something else.
            response = after->second;
        }
        // A scripted time is meant as written and gets no correction.
        if (clockAhead != 0 && goesTo(request, "getnowtime") && script == scripted.rend()) {
            response.body = std::to_string(std::stoll(response.body) + clockAhead);
        }
        return response;
    };
    startedAt_ = now;
    driver.emplace(playtest::Driver::Options{{.dataDir = dataDir.path()}, size, now, intercept});
}

double PlayTest::trueTime() const {
    return startedAt_ + driver->clock().elapsed();
}

void PlayTest::setClockWrong(double seconds) {
    driver->setClockWrong(seconds);
    // The backend's clock is true: the stand-in inside reads the device's.
    clockAhead = static_cast<std::int64_t>(-seconds);
}

void PlayTest::startWithPlayer(engine::Size size) {
    start(size);
    tap("SelectRoleView/btnSkip");
    wait(6.5);
    prompts();
}

void PlayTest::stop() {
    // The time has to be read before the driver goes, as it comes from the driver's clock.
    now = trueTime();
    driver.reset();
    // What the backend is late with, it does once the next game has reached it.
    backend_ = {};
}

void PlayTest::frames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        driver->frames();
        // Until the new game has sent its first request there is no backend to call, so late
        // requests wait even when they are due.
        if (!backend_) continue;
        const double clock = trueTime();
        for (auto pending = late_.begin(); pending != late_.end();) {
            if (pending->at > clock) {
                ++pending;
                continue;
            }
            // A game started since has a backend of its own address, which holds the same file.
            engine::HttpRequest request = pending->request;
            request.url = backendRoot_ + request.url.substr(request.url.find("/v2/"));
            // The answer is dropped because the client had its own long ago. The call goes
            // straight to the backend and is not recorded a second time.
            backend_(request);
            pending = late_.erase(pending);
        }
    }
}

// Goes past the interception, so these requests are neither recorded nor scripted. It needs a
// request from the game since the last start. For player 7, the members "id":3 make the body
// {"playerid":7,"id":3}, and empty members leave out the comma.
std::string PlayTest::askBackend(std::string_view path, const std::string& members) const {
    const std::int64_t playerid = client::app().playerModel.playerid;
    const engine::HttpRequest ask{
        .method = engine::HttpRequest::Method::Post,
        .url = fmt::format("{}/v2/{}.php", backendRoot_, path),
        .headers = {"Content-Type: application/json"},
        .body = fmt::format(R"({{"playerid":{}{}{}}})", playerid, members.empty() ? "" : ",", members)};
    return backend_(ask).body;
}

void PlayTest::spendEveryAttempt() const {
    for (std::int64_t attempt = 0; attempt < domain::AttemptCap; ++attempt) {
        askBackend("reducebosstimes");
        askBackend("reducesporttimes");
    }
}

frameworks::JsonReader PlayTest::backendRecord() const {
    return frameworks::JsonReader::parse(askBackend("getplayerdata")).value();
}

void PlayTest::restart(double secondsAway) {
    // stop() sets `now`, so the time away can only be added after it and before start() reads it.
    stop();
    now += secondsAway;
    start(size_);
}

// The condition is asked before the first frame, so one that already holds costs no time. The
// seconds are simulated ones, and running out of them throws, which ends the test at this point.
void PlayTest::waitUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += playtest::FrameTime) {
        if (waited > seconds) throw std::runtime_error(fmt::format("still waiting after {} s", seconds));
        frames();
    }
}

engine::Node& PlayTest::node(std::string_view path) {
    engine::Node* found = playtest::find(path);
    if (!found) throw std::runtime_error(fmt::format("nothing visible matches {}", path));
    return *found;
}

std::vector<std::string> PlayTest::texts(std::string_view path) {
    std::vector<std::string> all;
    // A node without text gives an empty string, so the result keeps the order and length of the
    // matches.
    for (const engine::Node* match : playtest::findAll(path)) all.push_back(match->describe().text.value_or(""));
    return all;
}

void PlayTest::give(const Gift& gift) {
    client::App& app = client::app();
    using client::Balance;
    bool given = false;
    // The callback sets the flag whatever the outcome, so the wait shows that the matter has ended
    // and not that it was paid.
    app.treasury.owe({{Balance::Diamonds, gift.gold}, {Balance::Coin, gift.coin}, {Balance::Exp, gift.exp}},
                     {.onEnd = [&given](frameworks::Outcome) { given = true; }});
    for (const auto& [id, count] : gift.items) app.bagControl.bagAddReq({.itemId = id, .itemCount = count});
    waitUntil([&given] { return given; }, 30);
    wait(0.7);
}

std::vector<std::string> PlayTest::sentTo(const std::string& name) const {
    std::vector<std::string> sent;
    for (const engine::HttpRequest& request : requests) {
        // A request without a body is represented by its address, where its parameters would be.
        if (goesTo(request, name)) sent.push_back(request.body.empty() ? request.url : request.body);
    }
    return sent;
}

void PlayTest::shot(const std::string& name) const {
    // Pictures are made only if the environment names a folder, so an ordinary run writes none.
    if (const char* folder = std::getenv("BEAST_TRAIL_SHOTS"))
        driver->shot(std::filesystem::path(folder) / (name + ".png"));
}

void PlayTest::expectDialogsInShape(const std::vector<std::pair<std::string, std::string>>& openersAndDialogs) {
    // Time enough for a ranking, which asks for its list two seconds after it opens.
    constexpr double Loaded = 2.5;
    for (const auto& [opener, dialog] : openersAndDialogs) {
        tap(opener);
        wait(Loaded);
        expectDialogInShape(dialog);
        shot(fmt::format("dialog-{}-{}x{}", dialog, size_.width, size_.height));
        touch({10, 10});
        prompts();
    }
}

std::string screenName(const testing::TestParamInfo<engine::Size>& screen) {
    // Whole sizes give names such as 720x1280. Test names take no dots, so a fractional size would
    // not do.
    return fmt::format("{}x{}", screen.param.width, screen.param.height);
}

std::vector<const engine::Node*> visiblePieces(const engine::Node& root, const std::vector<std::string>& skip) {
    std::vector<const engine::Node*> pieces{&root};
    // The list grows while it is walked, hence the index. Parents come before their children, and
    // leaving out a hidden or skipped node leaves out everything below it. The root is taken
    // without a look at its visibility.
    for (std::size_t next = 0; next < pieces.size(); ++next) {
        for (const auto& child : pieces[next]->children()) {
            if (child->isVisible() && std::find(skip.begin(), skip.end(), child->name()) == skip.end())
                pieces.push_back(child.get());
        }
    }
    return pieces;
}

void expectWithinFrame(const engine::Node& piece, const engine::Node& panel, std::string_view screen) {
    // The kit's panel draws its gold line 16 units in from its edge, and what lies inside keeps some air from it.
    constexpr float GoldLine = 16, Air = 3;
    const engine::Rect inside = panel.worldBox();
    // The line shrinks with the panel but the air does not: a panel 600 wide shown at 300 gives 16
    // * 300 / 600 + 3 = 11.
    const float Frame = GoldLine * inside.width / panel.contentSize().width + Air;
    const engine::Rect box = piece.worldBox();
    EXPECT_TRUE(box.x >= inside.x + Frame && box.right() <= inside.right() - Frame && box.y >= inside.y + Frame &&
                box.top() <= inside.top() - Frame)
        << screen << "/" << piece.name() << " \"" << piece.describe().text.value_or("") << "\" lies on the frame of "
        << panel.name() << ": " << box.x << ", " << box.y << ", " << box.right() << ", " << box.top();
}

int expectBannersClearOfHeads(std::string_view when) {
    const engine::Node& scene = *engine::director().runningScene();
    std::vector<const engine::Node*> banners, heads;
    for (const engine::Node* piece : visiblePieces(scene)) {
        const std::string image = piece->describe().image.value_or("");
        if (image == "#ty_pro.png") banners.push_back(piece);
        if (piece->name() == "btn_close" || piece->name() == "btn_back" || image == "kit/title.png")
            heads.push_back(piece);
    }
    int opaque = 0;
    for (const engine::Node* banner : banners) {
        // Banners that are fading may overlap, so only fully opaque ones are counted, and at most
        // one is allowed.
        if (banner->opacity() == 255) ++opaque;
        for (const engine::Node* head : heads) {
            EXPECT_TRUE(banner->worldBox().intersection(head->worldBox()).empty())
                << when << ": \"" << banner->name() << "\" covers " << head->name() << " "
                << head->describe().image.value_or("");
        }
    }
    EXPECT_LE(opaque, 1) << when << ": banners lie on each other";
    // The number lets a caller make sure that there were banners to check at all.
    return static_cast<int>(banners.size());
}

// The dialog must be open, as the panel is used without a check for null.
void expectDialogInShape(const std::string& layer) {
    const engine::Node& panel = *playtest::find(layer + "/panel");
    const engine::Node* title = nullptr;
    for (const engine::Node* piece : visiblePieces(panel, {"btn_close", "btn_help"})) {
        const engine::NodeDescription shown = piece->describe();
        if (shown.image == "kit/title.png") title = piece;
        // The title's own pieces are exempt from the frame. They are recognised because the walk
        // reaches the title before its children.
        if (piece == &panel || (title && piece->isWithin(*title)) || piece->worldBox().empty()) continue;
        // Nodes that show neither image nor text are mere containers and may reach over the frame.
        if (shown.image || shown.text) expectWithinFrame(*piece, panel, layer);
    }
    // This second walk skips nothing, so the close and help buttons are measured too.
    expectLegible(visiblePieces(panel), layer);
}

void expectLegible(const std::vector<const engine::Node*>& pieces, std::string_view screen) {
    // The box of the kit's 22-unit type, and the height of its smallest buttons.
    constexpr float SmallestCaption = 27;
    constexpr float SmallestType = 22;
    constexpr float SmallestButton = 72;
    for (const engine::Node* piece : pieces) {
        const engine::Rect box = piece->worldBox();
        if (box.empty()) continue;
        if (const auto* label = dynamic_cast<const engine::Label*>(piece)) {
            EXPECT_GE(box.height, SmallestCaption) << screen << "/" << piece->name() << " \""
                                                   << piece->describe().text.value_or("") << "\" is too small to read";
            // A label in a node that shrinks keeps its box's share of the height, but its type shrinks too.
            const float shrink = box.height / piece->contentSize().height;
            // Type of 30 in a label 40 high that is shown 20 high counts as 30 * 20 / 40 = 15 and
            // fails. The half unit allows for rounding.
            EXPECT_GE(label->style().fontSize * shrink, SmallestType - 0.5F)
                << screen << "/" << piece->name() << " \"" << piece->describe().text.value_or("")
                << "\" is set in too small a type";
        } else if (dynamic_cast<const engine::Button*>(piece) != nullptr) {
            EXPECT_GE(box.height, SmallestButton) << screen << "/" << piece->name() << " is too low for a finger";
        }
    }
}

} // namespace support
