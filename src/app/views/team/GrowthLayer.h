#pragma once

#include "app/views/ModalLayer.h"
#include "domain/Records.h"

namespace client {

/// A dialog that improves the selected hero a step at a time. It keeps no state: it is drawn anew on its own event,
/// and whenever the team screen behind it is, so that a payment or a pull shows as soon as it has come through. It
/// shows no hero but the selected one: the team screen opens it only for a hero, and it closes when there is none.
class GrowthLayer : public ModalLayer {
protected:
    GrowthLayer(const std::string& resourceFilename, engine::Topic<> showlist);

    virtual void showHero(const domain::RoleRecord& hero) = 0;
    /// Draws the selected hero, or closes the dialog. A subclass calls it once it can, so that the layout's own
    /// texts never show.
    void refresh();
};

} // namespace client
