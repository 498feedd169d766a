/*
 * Marks a paid walk or fight as over by naming its play in the treasury's options; with no changes
 * to owe, the treasury only ends the play.
 */
#include "app/base/PaidPlay.h"

#include "app/App.h"

namespace client {

Treasury::Options PaidPlay::ending(Treasury::Options options) const {
    options.ends = play_;
    return options;
}

void PaidPlay::gives(const std::vector<Change>& changes, Treasury::Options options) const {
    app().treasury.owe(changes, ending(std::move(options)));
}

void PaidPlay::ends() const {
    app().treasury.owe({}, ending({}));
}

} // namespace client
