/*
 * Writes the time away and the three amounts it paid into their labels, and prints the amounts to
 * the console.
 */
#include "app/views/hub/OfflineView.h"

#include "engine/core/Console.h"
#include "engine/ui/Label.h"

namespace client {

OfflineView::OfflineView(const domain::OfflineReport& report) : ModalLayer(RESOURCE_FILENAME) {
    bind<engine::Label>("time").setText("离线时间:" + report.time);
    bind<engine::Label>("hp").setText(fmt::format("获得经验:{}", report.hp));
    bind<engine::Label>("coin").setText(fmt::format("获得金币:{}", report.coin));
    bind<engine::Label>("power").setText(fmt::format("恢复体力:{}", report.power));
    // The braced list compiles only while the three amounts share one type.
    for (const std::int64_t amount : {report.hp, report.coin, report.power}) engine::console::print("{}", amount);
}

} // namespace client
