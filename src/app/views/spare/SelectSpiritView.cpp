#include "app/views/spare/SelectSpiritView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "engine/core/Random.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"

namespace client {
namespace {

constexpr int Choices = 3;

/// A hero has no name of its own, so the made-up one shows in the prompt only.
void addSpirit(const domain::DragonRow& kind) {
    const std::string name = fmt::format("名字{}", engine::dice().between(1, 10000));
    app().roleControl.requestAddRole({numberOf(kind.type), kind.order, kind.attr_hp, kind.attr_hurt});
    Helper::showProText("添加" + name);
}

} // namespace

SelectSpiritView::SelectSpiritView() : ViewBase(RESOURCE_FILENAME) {
    for (int order = 1; order <= Choices; ++order) {
        const domain::DragonRow& kind = *domain::findDragon(numberOf(domain::Grade::A), order);
        bind<engine::ImageView>(fmt::format("pic{}", order)).setImage(kind.big_path);
        bind<engine::Label>(fmt::format("name{}", order)).setText(kind.name);
        bind(fmt::format("btn{}", order), {.func = [&kind] { addSpirit(kind); }});
    }
}

} // namespace client
