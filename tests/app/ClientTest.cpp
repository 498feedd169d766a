#include "app/ClientTest.h"

#include "engine/scene/Director.h"

namespace client {

using frameworks::JsonReader;

ClientTest::ClientTest() : standIn_({.dataDir = dataDir.path(), .clock = [this] { return clock.unixTime(); }}) {
    network.setExchange([this](const engine::HttpRequest& request) {
        // Recorded before it is answered, so that sentTo() also finds requests with a scripted
        // answer.
        requests.push_back(request);
        for (const auto& [name, response] : scripted) {
            if (request.url == urlOf(name)) return response;
        }
        return curl_.exchange(request);
    });
    restart();
}

ClientTest::~ClientTest() {
    // The scenes go first, while the app and the server still exist.
    engine::director().clear();
}

void ClientTest::restart() {
    engine::director().clear();
    // The app is built on the server, so it must end before emplace destroys the old server.
    app_.reset();
    server_.emplace(backend_);
    app_.emplace(*server_);
    engine::director().runScene(std::make_unique<engine::Scene>());
    engine::director().endFrame();
}

void ClientTest::createPlayer() {
    const JsonReader created = ask("creatplayer", {{"uuid", 111}, {"name", "阿宝"}});
    // Kept before anything else is asked, since ask() adds it to every body; this first request
    // still carries 0.
    playerid = created.integer("playerid").value();
    app().network_.send(domain::msg::CreatePlayerReq, {playerid, "阿宝", created.text("pwd").value()});
    wait(0.1);
}

void ClientTest::pull() {
    app().playerControl.requestServer();
    wait(0.1);
}

JsonReader ClientTest::ask(const std::string& name, frameworks::JsonBody body) {
    const auto response = curl_.exchange({.method = engine::HttpRequest::Method::Post,
                                          .url = urlOf(name),
                                          .headers = {"Content-Type: application/json"},
                                          .body = body.add({"playerid", playerid}).text()});
    EXPECT_EQ(response.status, 200) << name << " " << response.body;
    return JsonReader::parse(response.body).value();
}

std::vector<JsonReader> ClientTest::sentTo(const std::string& name) const {
    std::vector<JsonReader> bodies;
    for (const auto& request : requests) {
        if (request.url == urlOf(name)) bodies.push_back(JsonReader::parse(request.body).value());
    }
    return bodies;
}

std::string ClientTest::urlOf(const std::string& name) const {
    return fmt::format("http://{}/v2/{}.php", standIn_.address(), name);
}

} // namespace client
