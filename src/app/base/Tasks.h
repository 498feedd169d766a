#pragma once

#include <map>

namespace client {

/// What the task screen needs of a task model. The game has none.
struct TaskModel {
    struct Entry {
        int Taskid = 0; ///< a row of `ConfigTask`
    };

    std::map<int, Entry> listinfo;
};

/// What the task screen needs of a task control. The game has none.
class TaskControl {
public:
    virtual ~TaskControl() = default;

    /// Is to fill the task model and raise `TaskView::Showlist`.
    virtual void requestListInfo() = 0;
    /// Claims the entry of that key in `listinfo`.
    virtual void DelTaskById(int id) = 0;
};

} // namespace client
