#pragma once

#include "frameworks/components/Event.h"
#include "frameworks/global/BackendClient.h"
#include "server/base/Published.h"
#include "server/base/ServerNet.h"
#include "server/db/GameTables.h"
#include "server/db/LedgerDb.h"
#include "server/db/SaveCheck.h"
#include "server/module/BagModule.h"
#include "server/module/LoginModule.h"
#include "server/module/PlayerModule.h"
#include "server/module/RoleModule.h"
#include "server/module/StepModule.h"

namespace server {

/// The local server: four tables in the writable directory, the treasury's ledger beside the player, and the modules
/// that answer the client's net messages from them. Requests arrive on its bus. It needs no client until the first of
/// them.
class ServerApp final : public frameworks::Event {
    Published<ServerApp> published_{*this};

public:
    /// On the save's files that `SaveCheck` opened.
    ServerApp(DbFile files, const frameworks::BackendClient& backend, int debugLevel = 0)
        : Event("sapp", debugLevel), backend(backend), files_(std::move(files)) {
        files_.onLoss = [this] { lost(files_.lastError()); };
        // Left for the next start when it cannot be written.
        files_.markFiles();
    }
    /// Opens and checks them itself. Throws, with the file's path and the reason, when a table cannot be used.
    explicit ServerApp(const frameworks::BackendClient& backend, int debugLevel = 0)
        : ServerApp(SaveCheck::opened(), backend, debugLevel) {}

    Client& client() const { return network_.client(); }

    /// Runs a request, with all that it causes, as one transaction of the save. When that is not kept, the tables
    /// read the files again and the client is told; a request within another joins that one. A failed statement or an
    /// exception anywhere in it undoes all of it.
    void handle(const std::function<void()>& request);
    /// Whether a transaction is open, whose writes may yet be undone.
    bool isWriting() const { return files_.inTransaction(); }

    const frameworks::BackendClient& backend;
    ServerNet network_;

private:
    /// A request within a transaction that throws spoils it, as the bus would otherwise let the others go on to keep
    /// what they wrote.
    void listenerFailed(std::string_view name, long listener, const std::exception& error) override;
    /// After a change that the files did not keep.
    void lost(std::string_view reason);
    void reread();

    DbFile files_;

public:
    LoginDb loginDb{files_};
    PlayerDb playerDb{files_};
    RoleDb roleDb{files_};
    ItemDb itemDb{files_};
    LedgerDb ledgerDb{files_, files_.attach(playerDb.getPath())};

    LoginModule mLogin{*this};
    PlayerModule mPlayer{*this};
    BagModule mBag{*this};
    RoleModule mRole{*this};
    StepModule mStep{*this};
};

/// The running game's local server.
inline ServerApp& sapp() {
    return Published<ServerApp>::get();
}

} // namespace server
