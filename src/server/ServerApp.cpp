#include "server/ServerApp.h"

namespace server {

void ServerApp::handle(const std::function<void()>& request) {
    // A request within another is part of its transaction, which the outer one judges.
    if (files_.inTransaction()) return request();
    bool kept = false;
    try {
        kept = files_.transaction(request);
    } catch (...) {
        reread();
        throw;
    }
    if (!kept) lost();
}

void ServerApp::lost() {
    engine::console::print("transaction error\t{}", files_.lastError());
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
