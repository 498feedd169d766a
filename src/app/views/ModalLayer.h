#pragma once

#include "app/base/Helper.h"
#include "app/views/ViewBase.h"

namespace client {

/// A dialog that is made anew at each opening and removed by a tap on its `mask`, or on its `btn_close` if it has one.
class ModalLayer : public ViewBase {
public:
    explicit ModalLayer(const std::string& resourceFilename);

    void onClose() { removeFromParent(); }

protected:
    /// Has "CLOSE_TIP" on the application's bus close it too.
    void closeOnCloseTip();
};

/// Where a dialog's origin goes.
enum class LayerPlace {
    Centre,
    Raised, ///< 120 above the centre
};

/// Makes a `Layer` from the arguments and adds it to the running scene, in front of the screens.
template <class Layer, LayerPlace Place = LayerPlace::Centre, class... Args>
Layer& openLayer(Args&&... args) {
    const engine::Vec2 offset{0, Place == LayerPlace::Raised ? 120 : 0};
    return static_cast<Layer&>(*Helper::addLayer(std::make_unique<Layer>(std::forward<Args>(args)...), offset));
}

} // namespace client
