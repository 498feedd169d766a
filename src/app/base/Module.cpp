/*
 * Keeps the made screens by id and swaps which one is visible. `open` settles what can be refused
 * before it hides the others, and `cached` decides whether a stored screen still counts.
 */
#include "app/base/Module.h"

#include <algorithm>

#include "app/data/DefineMng.h"
#include "app/data/ModuleConst.h"
#include "app/views/ViewBase.h"
#include "engine/core/Console.h"
#include "engine/scene/Director.h"

namespace client {
namespace {

const ModuleEntry* findEntry(std::string_view id) {
    const auto entry = std::ranges::find(ModuleConst, id, &ModuleEntry::id);
    return entry == ModuleConst.end() ? nullptr : &*entry;
}

ViewBase* refuse(std::string_view id) {
    engine::console::print("not exist module id:\t{}", id);
    return nullptr;
}

} // namespace

ViewBase* Module::open(std::string_view id) {
    const ModuleEntry* entry = findEntry(id);
    if (!entry) return refuse(id);
    engine::Scene* scene = engine::director().runningScene();
    if (!scene || (entry->limit && entry->limit())) return nullptr;

    ViewBase* view = cached(id);
    std::unique_ptr<ViewBase> made = view ? nullptr : create_(id);
    if (!view && !made) return refuse(id);

    hideAll();
    if (made) {
        view = made.get();
        // Keyed by the table's own text, not the caller's `id`: the map holds only views, and
        // their text must outlast this call.
        views[entry->id] = *view;
        engine::console::print("scene {}", scene->name());
        scene->addChild(std::move(made), DFM::zOrder::LogicZ);
    }
    view->show();
    return view;
}

void Module::hideAll() {
    for (const auto& [id, view] : views) {
        if (view) view->hide();
    }
}

void Module::close(std::string_view id) {
    ViewBase* view = cached(id);
    if (!view) return;
    views.erase(id);
    view->removeFromParent();
    // Each stored id came from the table, so `findEntry` finds it.
    if (ViewBase* root = cached(findEntry(id)->rootId)) root->show();
}

void Module::closeAll() {
    // The map is emptied first, so a removal that touches `views` cannot disturb this loop.
    for (const auto& [id, view] : std::exchange(views, {})) {
        if (view) view->removeFromParent();
    }
}

ViewBase* Module::cached(std::string_view id) const {
    const auto view = views.find(id);
    // A screen that no longer runs counts as absent, and `open` then makes it anew.
    return view != views.end() && view->second && view->second->isRunning() ? view->second.get() : nullptr;
}

} // namespace client
