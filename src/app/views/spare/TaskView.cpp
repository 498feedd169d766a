/*
 * Lists the tasks whose level limit the player has reached, with a button on each row that deletes
 * its task. Entering subscribes to `Showlist` and requests the list after a delay; the event then
 * rebuilds the rows from the task model. Control and model are both optional, so each use checks
 * for null first.
 */
#include "app/views/spare/TaskView.h"

#include "app/App.h"
#include "app/base/Helper.h"
#include "app/base/Tasks.h"
#include "app/views/WrapView.h"
#include "engine/ui/Label.h"

namespace client {
namespace {

namespace console = engine::console;

class TaskCell : public WrapView {
public:
    TaskCell(const engine::Panel& cell, int id, const std::string& name) : WrapView(cell, "TaskCell"), id_(id) {
        bind<engine::Label>("name").setText(name);
    }

private:
    void onBtnPutOn() {
        Helper::showProText("领取奖励");
        btnPutOn.setScale(0.4F);
        console::print("{}", id_);
        if (app().taskControl) app().taskControl->DelTaskById(id_);
    }

    // The key of the entry in `listinfo`, by which the task is deleted. It is not `Taskid`, which
    // only finds the row in the task table.
    int id_;
    Node& btnPutOn = bind("btnPutOn", {.func = [this] { onBtnPutOn(); }});
};

} // namespace

TaskView::TaskView() : ListPage(RESOURCE_FILENAME) {
    console::print("TaskView_onCreate-------");
}

void TaskView::onEnter() {
    listen(Showlist, [this] { rebuild(); });
    const auto request = [] {
        if (app().taskControl) app().taskControl->requestListInfo();
    };
    timer_.runOnce(request, 1);
}

void TaskView::rebuild() {
    console::print("TaskView_showlist-------");
    list.removeAllItems();
    // Checked after the clearing, so that without a model the list ends up empty and keeps no old
    // rows.
    if (!app().taskModel) return;

    for (const auto& [id, entry] : app().taskModel->listinfo) {
        console::print("Taskid--{}", entry.Taskid);
        const domain::TaskRow* task = domain::ConfigTask().find(entry.Taskid);
        // A task that the table lacks is skipped, and testing `task` first guards the read of its
        // limit. The limit is inclusive: a limit of 10 lists the task at level 10 but not at 9.
        if (task && app().playerModel.playinfo->level >= task->limit) addRow<TaskCell>(id, task->name);
    }
}

} // namespace client
