#include "frameworks/global/Net.h"
#include "fuzz/Rig.h"
#include "support/FrameServer.h"

namespace {

using support::FrameServer;

FrameServer& server() {
    static FrameServer listening;
    return listening;
}

/// Sends the bytes in pieces, and lets the client read after each.
void trickle(std::string_view bytes, std::size_t pieceSize, const std::function<void()>& read) {
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        server().writeRaw(std::string(bytes.substr(at, pieceSize)));
        read();
    }
}

/// The frames that are handed out must be, end to end, all of the stream but its unfinished last frame.
void checkCutting(std::string_view stream, std::size_t pieceSize) {
    frameworks::FrameLink link({"127.0.0.1", server().port()}, true);
    link.connect([](bool) {});
    fuzz::require(server().accept(), "the link did not connect");
    fuzz::Rig::get().frames(1);

    std::string cut;
    trickle(stream, pieceSize, [&] {
        link.recv();
        for (std::size_t before = cut.npos; std::exchange(before, cut.size()) != cut.size();) {
            link.handleFrames([&](const std::string& body) { cut += FrameServer::frame(body); });
        }
    });
    server().abort();

    fuzz::require(stream.starts_with(cut), "the frames differ from the stream");
    const std::string_view rest = stream.substr(cut.size());
    const auto byte = [rest](std::size_t i) { return static_cast<unsigned char>(rest[i]); };
    fuzz::require(rest.size() < 2 || rest.size() - 2 < byte(0) * 256U + byte(1), "a whole frame was held back");
}

/// The game client opens the same frames as envelopes.
void decodeMessages(std::string_view stream) {
    static constexpr std::string_view Schemas[] = {"proto/netmsg.pb", "proto/system.pb", "proto/bag.pb",
                                                   "proto/user.pb",   "proto/equip.pb",  "proto/mail.pb",
                                                   "proto/quest.pb"};
    static frameworks::Event bus;
    static const frameworks::Credentials credentials{"7", "3", "east", "secret"};
    static frameworks::Net client(bus, credentials, {"127.0.0.1", server().port()}, Schemas);

    client.connect();
    fuzz::require(server().accept(), "the client did not connect");
    server().writeRaw(FrameServer::frame("200 OK").append(stream));
    fuzz::Rig::get().frames(4);
    server().abort();
    client.close();
}

} // namespace

/// The input is what a server sends, after one byte that sets the size of the pieces in which it arrives.
int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t MaxPieces = 8; // later ones would wait for delayed acknowledgements
    if (size == 0) return 0;
    fuzz::Rig::get();
    const std::string stream(data + 1, data + size);
    checkCutting(stream, data[0] + 1 + size / MaxPieces);
    decodeMessages(stream);
    return 0;
}
