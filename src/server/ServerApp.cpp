#include "server/ServerApp.h"

namespace server {

void ServerApp::handle(const std::function<void()>& request) {
    // A request within another is part of its transaction, which the outer one judges.
    if (files_.inTransaction()) return request();
    bool kept = false;
    try {
        kept = files_.transaction(request);
    } catch (...) {
        // The bus reports what it was.
        lost("an exception");
        throw;
    }
    if (!kept) lost(files_.lastError());
}

void ServerApp::listenerFailed(std::string_view name, long listener, const std::exception& error) {
    files_.spoil(error.what());
    Event::listenerFailed(name, listener, error);
}

void ServerApp::lost(std::string_view reason) {
    engine::console::print("transaction error\t{}", reason);
    reread();
    if (network_.connected()) client().saveFailed();
}

void ServerApp::reread() {
    loginDb.reread();
    playerDb.reread();
    roleDb.reread();
    itemDb.reread();
}

} // namespace server
