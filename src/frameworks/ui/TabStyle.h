#pragma once

#include <functional>
#include <utility>

namespace frameworks {

/// What a `TabButton` asks of each of its buttons. A style derives from this and from a node.
class TabStyle {
public:
    virtual ~TabStyle() = default;

    /// Shows or hides the mark that something new is waiting.
    virtual void setNotice(bool shown) = 0;

    void setSelectState(bool selected) { selectState = selected; }
    bool isSelected() const { return selectState; }
    void setLockState(bool locked) { lockState = locked; }
    bool isLock() const { return lockState; }
    void setUseState(bool used) { useState = used; }
    bool isUse() const { return useState; }

    void setCallBack(std::function<void()> onTap) { callback = std::move(onTap); }
    void onClick() const {
        if (callback) callback();
    }

private:
    std::function<void()> callback;
    bool selectState = false;
    bool lockState = false;
    bool useState = true;
};

} // namespace frameworks
