#include "frameworks/global/BackendClient.h"
#include "fuzz/Rig.h"
#include "server/base/RecordJson.h"

namespace {

template <class Record>
void pull(const frameworks::JsonReader& reply) {
    Record record;
    server::readPulled<Record>(1, reply, true).applyTo(record);
    const std::string pushed = server::withSharedColumns({{"playerid", 1}}, record).text();
    fuzz::require(frameworks::JsonReader::parse(pushed).has_value(), "a pulled record cannot be pushed back");
}

void readAll(const frameworks::JsonReader& reply) {
    frameworks::BackendClient::printDecoded(reply);
    pull<domain::PlayerRecord>(reply);
    pull<domain::RoleRecord>(reply);
    reply.object("data").integer("code");
    for (const frameworks::JsonReader& row : reply.list("data")) row.text("name");
}

} // namespace

/// The input is the body of a reply, to both forms of request. It goes as far as the records; see also Screens.cpp.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Rig& rig = fuzz::Rig::get();
    rig.reply.assign(data, data + size);
    const frameworks::BackendClient backend("backend.test");
    backend.post("/", {{"playerid", 1}}, readAll);
    backend.get("/", frameworks::BackendClient::printDecoded);
    rig.frames(2);
    return 0;
}
