/*
 * Talks to a game server over a framed link: it connects, proves the login and then exchanges
 * messages wrapped in envelopes. One timer polls the link and another sends heartbeats; both start
 * once the handshake has been handed to the link, and closing stops them together with any pending
 * retry. Incoming frames go to the login check until one is accepted, and from then on they are
 * decoded and raised on the bus. The time of the last decoded message decides when a silence leads
 * to reconnecting.
 */
#include "frameworks/global/Net.h"

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/core/FileUtils.h"
#include "frameworks/global/Crypt.h"

namespace frameworks {
namespace {

using engine::console::print;
using nlohmann::json;

constexpr auto Envelope = "netmsg.NetMsg";
constexpr auto Heartbeat = "system.Heartbeat";
// The length is given because the text holds zeros; without it the view would end after the first
// byte.
constexpr std::string_view Trailer{"\1\0\0\11", 4}; // 1, 0, 0, 9 end every message to the server

constexpr double HeartbeatSeconds = 10;
constexpr double RetrySeconds = 5;
constexpr int MaxAttempts = 5;

} // namespace

Net::Net(Event& bus, const Credentials& credentials, const Endpoint& server,
         std::span<const std::string_view> schemaFiles)
    : bus_(bus), credentials_(credentials), link_(server, true) {
    initProto(schemaFiles);
}

void Net::initProto(std::span<const std::string_view> files) {
    for (const std::string_view file : files) {
        const auto bytes = engine::files().readResource(file);
        if (!bytes || !schemas_.add(*bytes)) engine::console::fault("schema missing or unusable: {}", file);
    }
}

void Net::connect() {
    close();
    link_.connect([this](bool made) {
        if (made) connectSuccess();
    });
}

void Net::close() {
    unSchedule();
    is_connected = is_authorized = false;
    link_.close();
}

void Net::disconnect() {
    close();
    // Told after closing, so that a listener may connect again at once without having its new
    // connection closed.
    bus_.dispatch(net::NetError, net::SendFailed);
}

void Net::reset() {
    close();
    reconect_count = 0;
}

void Net::reconnect() {
    if (reconect_count < MaxAttempts) {
        // Connecting stops every timer through `close`, so the retry has to be scheduled after it
        // or it would be lost.
        connect();
        ++reconect_count;
        timer_.runOnce([this] { reconnect(); }, RetrySeconds);
    }
    // If no attempt succeeds, listeners get 1, 2, 3, 4, 5 and, one interval later, 5 again, when
    // no further retry is scheduled. The copy keeps the console line right even if a listener
    // resets the count.
    const int count = reconect_count;
    bus_.dispatch(net::NetReconnect, count);
    print("net reconnect count:{}", count);
}

void Net::connectSuccess() {
    // Stops the retry that `reconnect` left pending, which would otherwise tear down the new
    // connection.
    unSchedule();
    bus_.dispatch(net::NetConnectSuccess);
    if (!link_.isOpen()) return; // a listener has closed it

    is_connected = true;
    recv_time = engine::unixTime();
    reconect_count = 0;
    if (!link_.sendData(handshake())) return disconnect();

    timer_.start([this] { recv(); });
    timer_.start([this] { send(Heartbeat); }, HeartbeatSeconds);
}

std::string Net::handshake() const {
    using crypt::base64encode;
    // Base64 contains no `@`, `#` or `:`, so the fields cannot be confused with the separators.
    // The hash is taken over this whole text, the ":1" included.
    const std::string text = fmt::format("{}@{}#{}:1", base64encode(credentials_.uid_),
                                         base64encode(credentials_.gameserver_), base64encode(credentials_.subid_));
    return text + ":" + base64encode(crypt::hmac_hash(credentials_.secret_, text));
}

void Net::recv() {
    if (link_.recv() == engine::TcpSocket::Status::Closed) {
        close();
    } else {
        // The flag is tested for each frame, so messages that arrive right behind the accepting
        // frame are already delivered.
        link_.handleFrames([this](const std::string& frame) { is_authorized ? deliver(frame) : authorize(frame); });
        if (!link_.flush()) disconnect();
    }
    if (engine::unixTime() - recv_time > FrameLink::Patience) reconnect();
}

void Net::authorize(const std::string& frame) {
    // Other frames are passed over without renewing `recv_time`, so a login that stays unanswered
    // ends in `reconnect` after the usual patience.
    if (!frame.starts_with("200")) return;
    is_authorized = true;
    bus_.dispatch(net::LoginSuccess);
}

void Net::deliver(const std::string& frame) {
    const auto envelope = schemas_.decode(Envelope, frame);
    if (!envelope) return print("net frame skipped: not an envelope");

    const auto name = envelope->value("name", "");
    const auto fields = schemas_.decode(name, crypt::base64decode(envelope->value("payload", "")).value_or(""));
    if (!fields) return print("net frame skipped: cannot decode {}", name);

    if (name != Heartbeat) print("{}", name);
    // Renewed only after both decodings, so a skipped frame does not count as a sign of life.
    recv_time = engine::unixTime();
    raise(name, *fields);
}

void Net::send(std::string_view name, engine::PayloadRef payload) {
    if (!is_connected) return print("net message dropped: not connected for {}", name);

    const auto fields = toFields(name, payload);
    // Encodes the message first and then the envelope around it. A failure in either drops the
    // message but leaves the connection open.
    auto body = fields ? schemas_.encode(std::string(name), *fields) : std::nullopt;
    if (body) body = schemas_.encode(Envelope, {{"name", name}, {"payload", crypt::base64encode(*body)}});
    if (!body) return print("net message dropped: cannot encode {}", name);

    if (!link_.sendData(body->append(Trailer))) disconnect();
}

std::optional<json> Net::toFields(std::string_view, engine::PayloadRef payload) const {
    if (payload.empty()) return std::make_optional(json::object());
    const json* fields = payload.as<json>();
    return fields ? std::make_optional(*fields) : std::nullopt;
}

void Net::raise(const std::string& name, const json& fields) {
    bus_.dispatchEvent(name, engine::PayloadRef::to(fields));
}

} // namespace frameworks
