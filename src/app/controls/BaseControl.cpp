/*
 * Passes the application to Responder as the place to subscribe.
 */
#include "app/controls/BaseControl.h"

#include "app/App.h"

namespace client {

BaseControl::BaseControl() : Responder(app()) {}

} // namespace client
