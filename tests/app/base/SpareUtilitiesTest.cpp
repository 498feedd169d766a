/*
 * Exercises helpers that stand apart from the game screens: action sequences, sprite animations,
 * typed user data, reloading of layouts and a socket transport. Animations are checked by
 * advancing time and reading the node's state between steps. The reload test feeds a shell
 * command's output in as the list of changed files. The socket test puts a RemoteNet in place of
 * the application's network and plays the server, comparing raw frames one way and the updated
 * models the other.
 */
#include <nlohmann/json.hpp>

#include "app/ClientTest.h"
#include "app/base/Actions.h"
#include "app/base/HotReload.h"
#include "app/base/QuickAni.h"
#include "app/base/RemoteNet.h"
#include "app/base/UserData.h"
#include "app/data/ResMng.h"
#include "engine/scene/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "frameworks/init.h"
#include "support/AnimationFixture.h"
#include "support/FrameServer.h"

namespace client {
namespace {

using testing::ElementsAre;

class SpareUtilitiesTest : public ClientTest {
protected:
    SpareUtilitiesTest() { frameworks::init(); }

    static engine::Node& scene() { return *engine::director().runningScene(); }
};

TEST_F(SpareUtilitiesTest, WrapRunsActionsAndListsInOrder) {
    auto& node = scene().add<engine::Node>();
    node.setScale(2);
    node.runAction(
        Wrap(HeartBeat(), std::vector{MovePath({{10, 0}, {10, 20}}), MovePath({{0, 0}}, 1)}, engine::action::hide()));
    // Each wait adds to the one before, so the checks fall at 0.05, 0.1, 0.3, 0.5 and 1 s. The
    // heartbeat scales relative to the node: 0.8 * 2 = 1.6. The last path takes 1 s, so halfway
    // from (10, 20) to (0, 0) the node is at (5, 10).
    const struct {
        double after;
        float scale, x, y;
    } steps[] = {{0.05, 1.6F, 0, 0}, {0.05, 2, 0, 0}, {0.2, 2, 10, 0}, {0.2, 2, 10, 20}, {0.5, 2, 5, 10}};
    for (const auto& [after, scale, x, y] : steps) {
        wait(after);
        EXPECT_NEAR(node.scale(), scale, 0.01);
        EXPECT_LT((node.position() - engine::Vec2{x, y}).length(), 0.01);
    }
    // Hiding comes last in the sequence, so the node stays visible until the path has ended.
    EXPECT_TRUE(node.isVisible());
    wait(0.5);
    EXPECT_FALSE(node.isVisible());
}

TEST_F(SpareUtilitiesTest, QuickAniLoopsPlaysOnceAndDies) {
    support::installAnimationFixture(dataDir.path());
    auto& fox = scene().add<QuickAni>("fox");
    const auto& sprite = dynamic_cast<engine::Sprite&>(*fox.children()[0]);

    fox.play("wait", true);
    wait(1.1);
    EXPECT_FALSE(sprite.spriteFrame().rotated);
    wait(0.25);
    EXPECT_TRUE(sprite.spriteFrame().rotated);

    int ended = 0;
    fox.play("wait", false, {.delay = 0.5, .onComplete = [&] { ++ended; }});
    wait(0.9);
    // The delay of 0.5 s comes before the animation, which is therefore still running at 0.9 s.
    EXPECT_EQ(ended, 0);
    wait(2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(sprite.runningActionCount(), 0U);

    fox.play("die");
    wait(0.8);
    EXPECT_NEAR(sprite.opacity(), 127, 3);
    wait(0.15);
    // Once dead, the animation has dropped its sprite and play does not bring it back, so the
    // sprite reference must not be used after this.
    EXPECT_TRUE(fox.play("wait").children().empty());
}

TEST_F(SpareUtilitiesTest, UserDataStoresEachTypeUnderItsKey) {
    const std::map<std::string, frameworks::Data::Value> values{
        {"bool", true}, {"int", 7}, {"string", "妖"}, {"float", 0.5}, {"double", 0.1}};
    for (const auto& [type, value] : values) UserData::SetClientUserData("my " + type, value, type);
    // A type name that is not supported stores nothing: the loop below still finds 7 under this
    // key.
    UserData::SetClientUserData("my int", 8, "long");

    for (const auto& [type, value] : values) EXPECT_EQ(UserData::GetClientUserData("my " + type, type), value);
    EXPECT_EQ(UserData::GetClientUserData("my int", "long"), std::nullopt);
}

TEST_F(SpareUtilitiesTest, ReleasingF4DropsTheLayoutsOfChangedSources) {
    // Only .cpp and .h files under src count, named without folder and extension. In src/a.h/b the
    // extension is in the middle of the path, so it does not match.
    EXPECT_THAT(
        HotReload::changedModules("src/app/App.cpp\nsrc/config.h\nsrc/CMakeLists.txt\nsrc/a.h/b\ntests/T.cpp\n"),
        ElementsAre("App", "config"));

    int prompts = 0;
    const auto watch = engine::events().listen(ui::Prompted, [&](const auto& text) { prompts += text == "更新完毕"; });
    const auto isStale = [](const char* file) { return engine::layouts().load(file)->name() == "stale"; };
    // Both layouts are defined with a marker name, so one that still loads as "stale" has not been
    // dropped.
    for (const char* file : {"UINode/TipView.csb", "UINode/WaitView.csb"}) {
        engine::layouts().define(file, R"({"name": "stale"})");
    }
    const HotReload key("echo src/app/views/WaitView.cpp; echo src/Unknown.h; echo res/UINode/TipView.csb");

    // Neither pressing F4 nor releasing another key may start a reload.
    engine::events().raise(engine::KeyPressed, engine::KeyCode::F4);
    engine::events().raise(engine::KeyReleased, engine::KeyCode::Other);
    EXPECT_EQ(prompts, 0);
    engine::events().raise(engine::KeyReleased, engine::KeyCode::F4);
    EXPECT_EQ(prompts, 1);
    EXPECT_FALSE(isStale("UINode/WaitView.csb"));
    // TipView is listed as a changed layout, not as a source under src, so its definition is kept.
    EXPECT_TRUE(isStale("UINode/TipView.csb"));
}

TEST_F(SpareUtilitiesTest, TheSocketClientCanStandAsTheApplicationsTransport) {
    support::FrameServer server;
    // The uid must be set before connecting, because the first frame carries it: "Nw==" is "7" in
    // Base64.
    app().uid_ = "7";
    app().network_.replaceWith(std::make_unique<RemoteNet>(frameworks::Endpoint{"127.0.0.1", server.port()}));
    app().network_.connect();
    ASSERT_TRUE(server.accept());
    frames();
    EXPECT_THAT(server.read().value(), testing::StartsWith("Nw==@"));
    server.write("200");

    app().bagControl.bagUseReq(3, 2);
    app().network_.send(domain::msg::DressUpReq, 4);
    // In protobuf's encoding, \x12\4 announces field 2 with 4 bytes, \x08\3 is field 1 = 3 and
    // \x10\2 is field 2 = 2, the two arguments of bagUseReq.
    EXPECT_THAT(server.read().value(), testing::HasSubstr("bag.BagUseReq\x12\4\x08\3\x10\2"));
    EXPECT_THAT(server.read().value(), testing::HasSubstr("equip.DressUpReq\x12\2\x08\4"));

    frameworks::Schemas schemas;
    for (const auto file : ResMng::ProtoConfig) schemas.add(engine::files().readResource(file).value());
    const auto say = [&](const std::string& name, const char* fields) {
        const std::string payload = schemas.encode(name, nlohmann::json::parse(fields)).value();
        // Name and payload are fields 1 and 2. Their lengths are written as a single byte, so both
        // must stay below 128 bytes.
        server.write(fmt::format("\x0a{:c}{}\x12{:c}{}", char(name.size()), name, char(payload.size()), payload));
        frames();
    };
    say("system.TimeResp", R"({"time": 5000000000, "opTime": 1600000000})");
    say("bag.BagResp", R"({"stacks": [{"id": 1, "itemId": 50001, "type": 1, "itemCount": 20}]})");
    say("equip.EquipUpdateResp", R"({"updates": [{"pos": 1, "info": {"id": 2, "itemId": 10001}}, {"pos": 2}]})");
    // 5,000,000,000 - 1,600,000,000 = 3,400,000,000, which is past the range of a signed 32-bit
    // integer. The tolerance of 2 allows for time that passes during the test.
    EXPECT_NEAR(app().systemModel.getOpLastTime(), 3'400'000'000, 2);
    EXPECT_EQ(app().bagModel.getItemAmount(50001), 20);
    EXPECT_TRUE(app().equipModel.isEquipBySlot(1));
}

} // namespace
} // namespace client
