#pragma once

#include <array>

#include "engine/ui/ListView.h"
#include "frameworks/components/Event.h"

namespace frameworks {

/// A log over the whole screen that lets touches through. It listens on the application's bus from its creation until
/// it leaves the scene: "Screen_Log" adds a line and "Screen_Log_Toggle" shows or hides it.
class ScreenLog : public engine::ListView {
public:
    explicit ScreenLog(Event& bus);

    void toggle() { setVisible(!isVisible()); }
    /// The payload is a `std::string`, or a JSON object with the text in its member `event`.
    void print(engine::PayloadRef payload);

protected:
    void onExit() override { handler = {}; }

private:
    std::array<engine::Subscription, 2> handler;
};

} // namespace frameworks
