/*
 * Runs three rankings through one layer, each described by a constant Ranking. A ranking with an
 * ownScore function uploads that score and loads the list when the upload has ended; one without
 * it loads the list at once. Loading goes through reload_, which calls getlist(); the reply then
 * reaches showList(), which fills the rows and reports the end of the load to reload_.
 */
#include "app/views/battle/RankLayer.h"

#include "app/App.h"
#include "app/views/WrapView.h"
#include "engine/ui/ImageView.h"

namespace client {

using frameworks::JsonReader;

// RankLayer keeps a reference to its Ranking, so one must outlive the layer, as the constants
// below do.
struct Ranking {
    const char* layout;
    const char* cellClass;
    std::string_view listPath;
    std::string_view scoreField; ///< in the upload and in the list's rows
    // Names the label in the row's layout, which need not match scoreField: ByFloor shows
    // layer_num in the label fight_value.
    std::string_view scoreLabel;
    std::string_view ownCaption;
    // Without these two, the own score is read from the list's reply.
    std::string_view uploadPath;
    // Goes together with uploadPath: a function here is what leads the constructor to upload(),
    // which posts to that path.
    std::int64_t (*ownScore)() = nullptr;
};

namespace {

constexpr Ranking ByFloor{
    .layout = "UINode/TowerRankView.csb",
    .cellClass = "TowerRankCell",
    .listPath = "/v2/gettowerranklist.php",
    .scoreField = "layer_num",
    .scoreLabel = "fight_value",
    .ownCaption = "层数:",
    .uploadPath = "/v2/updatetowerrank.php",
    .ownScore = []() -> std::int64_t { return app().playerModel.towerFloor(); },
};
constexpr Ranking ByFightValue{
    .layout = "UINode/FightRankView.csb",
    .cellClass = "FightRankCell",
    .listPath = "/v2/getfightranklist.php",
    .scoreField = "fight_value",
    .scoreLabel = "fight_value",
    .ownCaption = "总战力:",
    .uploadPath = "/v2/updatefightrank.php",
    .ownScore = [] { return app().roleModel.teamFightValue(); },
};
// Has no ownScore, so nothing is uploaded and the player's damage comes from my_hurt_value in the
// reply.
constexpr Ranking ByBossDamage{
    .layout = "UINode/BossRankView.csb",
    .cellClass = "BossRankCell",
    .listPath = "/v2/getbosshurtranklist.php",
    .scoreField = "hurt_value",
    .scoreLabel = "hurt_value",
    .ownCaption = "伤害",
};

constexpr int Medals = 3;

class RankCell final : public WrapView {
public:
    RankCell(const engine::Panel& cell, const Ranking& ranking, int place, const JsonReader& row)
        : WrapView(cell, ranking.cellClass) {
        bind<engine::Label>("number").setNumber(place);
        bind<engine::Label>("name").setText(row.text("name").value_or(""));
        bind<engine::Label>(ranking.scoreLabel).setText(row.text(ranking.scoreField).value_or(""));
        // Places 1 to 3 get medal1 to medal3; from place 4 on, the layout's own medal image is
        // left as it is.
        if (place <= Medals) bind<engine::ImageView>("medal").setImage(fmt::format("icon/medal{}.png", place));
    }
};

} // namespace

TowerRankLayer::TowerRankLayer() : RankLayer(ByFloor) {}
FightRankLayer::FightRankLayer() : RankLayer(ByFightValue) {}
BossRankLayer::BossRankLayer() : RankLayer(ByBossDamage) {}

RankLayer::RankLayer(const Ranking& ranking) : ModalLayer(ranking.layout), ranking_(ranking) {
    closeOnCloseTip();
    if (ranking.ownScore) {
        savedata();
    } else {
        reload_.load();
    }
}

void RankLayer::savedata() {
    // The hero table is current as soon as this returns, so the own score goes up at once; and the list is asked for
    // as soon as the backend has answered the upload, so that it shows as soon as the backend can give it.
    app().roleControl.requestRoleAllInfo();
    upload();
}

void RankLayer::upload() {
    const PlayerModel& player = app().playerModel;
    // Never null here, as the constructor takes the way through savedata() only when the function
    // is set.
    const std::int64_t score = ranking_.ownScore();
    Text_all_fight.setText(fmt::format("{}{}", ranking_.ownCaption, score));
    // The score is sent under the ranking's own field, so floor 12 goes up as layer_num 12. The
    // outcome is ignored, so the list is asked for even if the upload was refused.
    app().backend.post(
        ranking_.uploadPath,
        {{"playerid", player.playerid}, {"level", player.level}, {"name", player.name}, {ranking_.scoreField, score}},
        {}, {.owner = &presence(), .printFailure = true, .onEnd = [this](frameworks::Outcome) { reload_.load(); }});
}

void RankLayer::getlist() {
    const auto take = [this](const std::string& reply) {
        const auto decoded = JsonReader::parse(reply);
        if (!decoded) reload_.failed();
        showList(frameworks::required(decoded));
    };
    app().backend.getText(fmt::format("{}?playerid={}", ranking_.listPath, app().playerModel.playerid), take,
                          {.owner = &presence(), .onFailure = [this] { reload_.failed(); }});
}

void RankLayer::showList(const JsonReader& reply) {
    // Without rank_num in the reply, the texts about the player stay as they were.
    if (const auto place = reply.text("rank_num")) {
        Text_num.setText("当前排名:" + *place);
        Text_level.setText(reply.text("level_name").value_or(""));
        // After an upload, Text_all_fight already shows the score that was sent, and the reply
        // must not replace it.
        if (!ranking_.ownScore) {
            Text_all_fight.setText(fmt::format("{}{}", ranking_.ownCaption, reply.text("my_hurt_value").value_or("0")));
        }
    }

    // Places are counted from the order of the rows, the first being 1, so the backend has to send
    // them ranked.
    int place = 0;
    // The rows of an earlier load go first, or a reload would append to them.
    list.removeAllItems();
    for (const JsonReader& row : reply.list("data")) {
        list.pushBackItem(std::make_unique<RankCell>(cell, ranking_, ++place, row));
    }
    // A place of 0 means that no row came, and the player is told that the ranking is empty.
    reload_.loaded(place == 0 ? "还没有人上榜" : "");
}

} // namespace client
