/*
 * Wraps OpenSSL calls so that they take and return strings used as byte buffers. The key from
 * randomkey goes into dhexchange for the value to send and into dhsecret for the secret shared
 * with the peer. Failures on our own side throw through require, while bad input from outside, a
 * malformed Base64 text or peer value, gives an empty optional.
 */
#include "frameworks/global/Crypt.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace frameworks::crypt {
namespace {

constexpr std::size_t KeySize = 32;
constexpr std::size_t DigestSize = 32;
constexpr std::size_t DesBlockSize = 8;

// Pairs each OpenSSL object with its own free function, so it is released on every way out,
// exceptions included.
template <class T>
using Owned = std::unique_ptr<T, void (*)(T*)>;

const unsigned char* in(std::string_view bytes) {
    // An empty view may carry a null pointer; the literal gives OpenSSL a valid address with a
    // length of 0.
    return reinterpret_cast<const unsigned char*>(bytes.empty() ? "" : bytes.data());
}

unsigned char* out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

int length(std::string_view bytes) {
    // These OpenSSL calls count in int, so a text must be shorter than 2 GiB.
    return static_cast<int>(bytes.size());
}

void require(bool done, const char* step) {
    if (!done) throw std::runtime_error(std::string("crypt: ") + step + " failed");
}

Owned<EVP_PKEY> privateKey(std::string_view key) {
    // OpenSSL returns null for a key that is not 32 bytes long, and the next line turns that into
    // an exception.
    Owned<EVP_PKEY> result(EVP_PKEY_new_raw_private_key(EVP_PKEY_X25519, nullptr, in(key), key.size()), &EVP_PKEY_free);
    require(result != nullptr, "reading the key");
    return result;
}

} // namespace

std::string base64encode(std::string_view bytes) {
    // Each started group of three bytes takes four characters, and EVP_EncodeBlock adds a closing
    // zero byte. Four bytes need 8 + 1 = 9 places; the resize below then drops the zero.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(out(text), in(bytes), length(bytes))));
    return text;
}

std::optional<std::string> base64decode(std::string_view text) {
    const Owned<EVP_ENCODE_CTX> decoder(EVP_ENCODE_CTX_new(), &EVP_ENCODE_CTX_free);
    require(decoder != nullptr, "base64decode");
    EVP_DecodeInit(decoder.get());

    // Decoding shrinks the text, so its own length is room enough.
    std::string bytes(text.size(), '\0');
    int body = 0, tail = 0;
    // The update reports an error as a negative number, and 0 is a normal end of data. An
    // unfinished group such as "abc" shows only in the final call.
    if (EVP_DecodeUpdate(decoder.get(), out(bytes), &body, in(text), length(text)) < 0 ||
        EVP_DecodeFinal(decoder.get(), out(bytes) + body, &tail) != 1) {
        return std::nullopt;
    }
    return bytes.substr(0, static_cast<std::size_t>(body + tail));
}

std::string randomkey() {
    std::string key(KeySize, '\0');
    require(RAND_priv_bytes(out(key), length(key)) == 1, "randomkey");
    return key;
}

std::string dhexchange(std::string_view key) {
    std::string value(KeySize, '\0');
    // Goes in as the room available and comes back as the bytes written.
    std::size_t size = value.size();
    require(EVP_PKEY_get_raw_public_key(privateKey(key).get(), out(value), &size) == 1, "dhexchange");
    return value;
}

std::optional<std::string> dhsecret(std::string_view peerValue, std::string_view key) {
    // Null for a value of the wrong length. That is checked further down instead of thrown, since
    // the peer chose the value.
    const Owned<EVP_PKEY> peer(EVP_PKEY_new_raw_public_key(EVP_PKEY_X25519, nullptr, in(peerValue), peerValue.size()),
                               &EVP_PKEY_free);
    // The context takes its own reference to the key, so the temporary may go at the end of this
    // line.
    const Owned<EVP_PKEY_CTX> exchange(EVP_PKEY_CTX_new(privateKey(key).get(), nullptr), &EVP_PKEY_CTX_free);
    require(exchange && EVP_PKEY_derive_init(exchange.get()) == 1, "dhsecret");

    std::string secret(KeySize, '\0');
    std::size_t size = secret.size();
    const bool agreed = peer && EVP_PKEY_derive_set_peer(exchange.get(), peer.get()) == 1 &&
                        EVP_PKEY_derive(exchange.get(), out(secret), &size) == 1;
    return agreed ? std::optional(secret) : std::nullopt;
}

std::string hmac_hash(std::string_view secret, std::string_view text) {
    std::string digest(DigestSize, '\0');
    require(HMAC(EVP_sha256(), in(secret), length(secret), in(text), text.size(), out(digest), nullptr), "hmac_hash");
    return digest;
}

std::string hmac64(std::string_view challenge, std::string_view secret) {
    // The parameters change places: the secret is the HMAC key and the challenge is the text.
    return hmac_hash(secret, challenge).substr(0, 8);
}

std::string desencode(std::string_view secret, std::string_view text) {
    require(secret.size() >= DesBlockSize, "taking a key from the secret");
    // Triple DES with one key three times is DES, which OpenSSL otherwise offers only in its optional legacy module.
    const std::string single(secret.substr(0, DesBlockSize));
    // 24 bytes, the key length of triple DES. Encrypting, decrypting and encrypting with the same
    // key leaves a single DES encryption.
    const std::string key = single + single + single;
    const std::string start(DesBlockSize, '\0');

    const Owned<EVP_CIPHER_CTX> cipher(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    // Padding adds 1 to 8 bytes, so one more block is enough: 5 bytes become 8, and 8 become 16.
    std::string sealed(text.size() + DesBlockSize, '\0');
    int body = 0, tail = 0;
    require(cipher && EVP_EncryptInit_ex(cipher.get(), EVP_des_ede3_cbc(), nullptr, in(key), in(start)) == 1 &&
                EVP_EncryptUpdate(cipher.get(), out(sealed), &body, in(text), length(text)) == 1 &&
                EVP_EncryptFinal_ex(cipher.get(), out(sealed) + body, &tail) == 1,
            "desencode");
    return sealed.substr(0, static_cast<std::size_t>(body + tail));
}

} // namespace frameworks::crypt
