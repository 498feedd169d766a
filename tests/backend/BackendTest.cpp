/*
 * Implements the helpers shared by the backend tests: a single HTTP call to the local machine,
 * reading a file, and a partial comparison of JSON. post() and get() build the path, send it
 * through ask() and decode the reply, which has to have status 200.
 */
#include "backend/BackendTest.h"

#include <fmt/format.h>
#include <httplib.h>

#include <fstream>

namespace backend {
namespace {

Json decoded(const std::string& path, const Answer& answer) {
    EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
    return Json::parse(answer.body);
}

// Extra members in the actual reply are ignored; only those listed must be present and equal.
MATCHER_P(HasMembers, text, "") {
    const Json members = Json::parse(text);
    for (const auto& [key, value] : members.items()) {
        if (!arg.contains(key) || arg.at(key) != value) return false;
    }
    return true;
}

} // namespace

Answer ask(int port, const std::string& target, const std::optional<std::string>& body) {
    httplib::Client client("127.0.0.1", port);
    client.set_tcp_nodelay(true);
    const httplib::Result result = body ? client.Post(target, *body, "application/json") : client.Get(target);
    // Without any response the caller gets a default Answer, not an exception.
    return result ? Answer{result->status, result->body} : Answer{};
}

std::string contentsOf(const std::filesystem::path& file) {
    std::ostringstream contents;
    contents << std::ifstream(file, std::ios::binary).rdbuf();
    return contents.str();
}

testing::Matcher<Json> Has(const Json& members) {
    return HasMembers(members.dump());
}

Json BackendTest::post(const std::string& path, std::int64_t playerid, Json fields) {
    fields["playerid"] = playerid;
    return decoded(path, ask(port, fmt::format("/v2/{}.php", path), fields.dump()));
}

Json BackendTest::get(const std::string& path, std::int64_t playerid) {
    return decoded(path, ask(port, fmt::format("/v2/{}.php?playerid={}", path, playerid)));
}

std::int64_t BackendTest::join(const std::string& name) {
    // at() throws if the reply has no playerid, so a failed join does not yield a made-up number.
    return post("creatplayer", 0, {{"uuid", 111}, {"name", name}}).at("playerid");
}

} // namespace backend
