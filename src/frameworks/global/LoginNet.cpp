/*
 * Runs a login as a state machine driven by incoming frames: the challenge, then the server's half
 * of the key exchange, then the result code. A tick in every frame polls the link, hands over what
 * has arrived, flushes what was left unsent and measures the silence. Each step stores what a
 * later one needs: the challenge and the client key go into the proof of the secret, and the
 * secret goes into the credentials.
 */
#include "frameworks/global/LoginNet.h"

#include <array>

#include "engine/core/Clock.h"
#include "engine/core/Console.h"
#include "engine/scene/Scheduler.h"
#include "frameworks/extends/StringEx.h"
#include "frameworks/global/Crypt.h"

namespace frameworks {
namespace {

using engine::console::print;
using Status = engine::TcpSocket::Status;

constexpr std::array StateNames{"BEGIN", "SEND_KEY", "SEND_TOKEN", "END"};
constexpr std::size_t CodeSize = 3;

} // namespace

LoginNet::LoginNet(Host host, const Endpoint& server, std::string gameserver, std::string sdkid, std::string token)
    : host_(host),
      gameserver(std::move(gameserver)),
      sdkid(std::move(sdkid)),
      token(std::move(token)),
      link_(server, false) {}

void LoginNet::connect() {
    close();
    link_.connect(
        [this](bool made) { made ? connectSuccess() : host_.bus.dispatch(net::NetError, net::LoginTimedOut); });
}

void LoginNet::close() {
    handler_.reset();
    link_.close();
    challenge.clear();
    clientkey.clear();
    secret.clear();
}

void LoginNet::connectSuccess() {
    // Starts the count of silence afresh; a value left at 0 or from an earlier connection could
    // make the first tick report a timeout.
    recv_time = engine::unixTime();
    handler_ = engine::scheduler().schedule(0, [this](double) { recv(); });
}

void LoginNet::recv() {
    const Status status = link_.recv();
    if (status == Status::Closed) {
        print("net close");
        close();
    } else {
        if (status != Status::Timeout) recv_time = engine::unixTime();
        link_.handleFrames([this](const std::string& frame) { handleFrame(frame); });
        if (!link_.flush()) close();
    }

    // With whole seconds, a silence of 30 is still tolerated and one of 31 ends the login.
    if (engine::unixTime() - recv_time > FrameLink::Patience) {
        close();
        host_.bus.dispatch(net::NetError, net::LoginTimedOut);
    }
}

void LoginNet::handleFrame(const std::string& frame) {
    print("{}", StateNames[static_cast<std::size_t>(state_)]);
    switch (state_) {
        case State::Begin: return sendKey(frame);
        case State::SendKey: return sendCodeAndToken(frame);
        case State::SendToken: return result(frame);
        case State::End: return;
    }
}

void LoginNet::sendKey(const std::string& frame) {
    const auto decoded = crypt::base64decode(frame);
    // The state stays as it is, so the next frame is tried as the challenge instead.
    if (!decoded) return print("net frame skipped: not a challenge");

    challenge = *decoded;
    clientkey = crypt::randomkey();
    state_ = State::SendKey;
    sendData(crypt::dhexchange(clientkey));
}

void LoginNet::sendCodeAndToken(const std::string& frame) {
    const auto agreed = crypt::dhsecret(crypt::base64decode(frame).value_or(""), clientkey);
    if (!agreed) return print("net frame skipped: not a key");

    secret = *agreed;
    // A failed send has already closed the link and cleared `secret`, so going on would encrypt
    // the token under an empty key.
    if (!sendData(crypt::hmac64(challenge, secret))) return;
    state_ = State::SendToken;
    sendData(crypt::desencode(secret, gameserver + ":" + token + ":" + sdkid));
}

void LoginNet::result(const std::string& frame) {
    const std::string code = frame.substr(0, CodeSize);
    if (code == "200") {
        // A code of "200" proves that the frame has three bytes, so this `substr` cannot throw.
        // The `resize` below makes both entries exist even when the text holds no colon.
        auto ids = stringEx::split(crypt::base64decode(frame.substr(CodeSize)).value_or(""), ":");
        ids.resize(2);
        // Filled in before the transport connects, because a client such as `Net` builds its
        // handshake from them.
        host_.credentials = {.uid_ = ids[0], .subid_ = ids[1], .gameserver_ = gameserver, .secret_ = secret};
        host_.network.connect();
    } else {
        print("net Error code:{}", code);
    }
    state_ = State::End;
    close();
}

bool LoginNet::sendData(std::string_view bytes) {
    const bool sent = link_.sendData(crypt::base64encode(bytes));
    if (!sent) close();
    return sent;
}

} // namespace frameworks
