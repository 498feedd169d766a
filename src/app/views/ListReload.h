#pragma once

#include "app/views/ViewCore.h"
#include "engine/ui/Label.h"

namespace client {

/// What a panel shows while its list loads and after the load failed, so that it never stands empty: a note with a
/// turning wheel, or after a failure a button that loads the list again, or with a list that came empty its note and
/// picture. After a failure it also tries again by itself now and then, so that the list
/// comes once the line is back. The panel's layout includes `kit/reload`.
class ListReload {
public:
    /// Seconds between the tries after a failure.
    static constexpr double Retry = 5;

    /// `load` asks for the list; it ends in `loaded` or `failed`.
    ListReload(ViewCore& view, std::string waiting, std::string failure, std::function<void()> load);

    /// Shows the waiting note and asks for the list.
    void load();
    /// `note`, when there is one, stands in for a list without rows.
    void loaded(std::string_view note = {});
    void failed();

private:
    /// Shows the picture of that state, or none.
    void showPicture(engine::Node* picture);

    engine::Label& note_;
    engine::Node& button_;
    engine::Node& wheel_;
    engine::Node& empty_;
    std::string waiting_, failure_;
    std::function<void()> load_;
    frameworks::Timer timer_;
    bool loading_ = false;
};

} // namespace client
