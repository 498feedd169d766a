#include "app/views/team/Selection.h"

#include "app/App.h"
#include "app/base/Helper.h"

namespace client {

using namespace domain;

std::optional<RoleRecord> selectedHero() {
    const RoleRecord* hero = app().roleModel.findRole(app().playerModel.current_role);
    // Until the player's record has come, the team screen shows nobody.
    if (!hero || !app().playerModel.hasPlayer()) return std::nullopt;
    return *hero;
}

std::optional<RoleRecord> heroToChange() {
    auto hero = selectedHero();
    if (!hero) Helper::showProText("请先选择一只妖兽");
    return hero;
}

TeamSlot selectedSlot() {
    return app().playerControl.plannedTeam().at(static_cast<std::size_t>(app().playerModel.current_postion) - 1);
}

bool isFreeHero(int roleId) {
    const PlayerModel& player = app().playerModel;
    const auto holdsIt = [roleId](const Team& team) {
        return std::ranges::count(std::span(team).first(TeamSize), roleId, &TeamSlot::role) > 0;
    };
    // Without the player's record the slots only look empty.
    return player.hasPlayer() && app().roleModel.findRole(roleId) && roleId != player.current_role &&
           !holdsIt(player.team) && !holdsIt(app().playerControl.plannedTeam());
}

RoleStats shownStats(const RoleRecord& hero) {
    return heroStats(RoleModel::valuesOf(hero), Training::Counted);
}

void fitPicker(engine::Node& panel, float fullHeight, const engine::ListView& list, engine::Node* standIn) {
    // Room for the picture and the two lines of the note, under the title.
    constexpr float Closed = 440;
    const float width = panel.contentSize().width;
    if (!standIn) return panel.setContentSize({width, fullHeight});

    // The rows hang from the list's top.
    float rows = 0;
    for (const auto& row : list.children()) rows = std::max(rows, -row->boundingBox().y);
    const float height = std::min(Closed + rows, fullHeight);
    panel.setContentSize({width, height});
    standIn->setPositionY((height - rows) / 2);
}

} // namespace client
