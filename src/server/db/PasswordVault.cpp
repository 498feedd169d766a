/*
 * Turns a password into a printable sealed text and back. seal lays out nonce, tag and password in
 * one buffer, has applyCipher encrypt it in place, and writes it as hexadecimal behind the prefix;
 * open takes the same steps backwards. Both depend on the key file, which seal makes when no
 * usable key is there and open only reads.
 */
#include "server/db/PasswordVault.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

#include "engine/core/FileUtils.h"

namespace server {
namespace {

// A sealed text is this prefix and then, in hexadecimal, the nonce, the tag and the cipher text.
constexpr std::string_view Prefix = "aes256gcm:";
constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

enum class Direction { Decrypt, Encrypt };

unsigned char* bytes(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

std::optional<std::string> randomBytes(int count) {
    std::string result(count, '\0');
    return RAND_bytes(bytes(result), count) == 1 ? std::optional(result) : std::nullopt;
}

/// Turns the text at the end of `box` in place. Encrypting writes the tag; decrypting fails unless it matches.
bool applyCipher(Direction direction, std::string key, std::string& box) {
    // The box holds 12 bytes of nonce, 16 of tag, and the text from byte 28 on. A password of 8
    // bytes makes a box of 36, so 72 hexadecimal digits and 82 characters with the prefix. The
    // caller must pass at least 28 bytes, or the size below turns negative.
    unsigned char* const nonce = bytes(box);
    unsigned char* const tag = nonce + NonceSize;
    unsigned char* const text = tag + TagSize;
    const int size = static_cast<int>(box.size()) - NonceSize - TagSize;
    const bool encrypt = direction == Direction::Encrypt;

    const std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> owner(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* const cipher = owner.get();
    int written = 0;
    // GCM keeps the length of the text, so it can be turned in place. Decrypting must set the
    // expected tag before the final step, which compares it; encrypting can fetch the tag only
    // after that step. A failed decryption leaves unverified text in the box, which the caller
    // must discard.
    return cipher && EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, bytes(key), nonce, encrypt) == 1 &&
           EVP_CipherUpdate(cipher, text, &written, text, size) == 1 &&
           (encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, TagSize, tag) == 1) &&
           EVP_CipherFinal_ex(cipher, text + written, &written) == 1 &&
           (!encrypt || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, TagSize, tag) == 1);
}

std::string toHex(std::string data) {
    // OpenSSL ends the digits with a zero byte, which needs the one extra place and is dropped
    // below.
    std::string hex(data.size() * 2 + 1, '\0');
    OPENSSL_buf2hexstr_ex(hex.data(), hex.size(), nullptr, bytes(data), data.size(), '\0');
    hex.pop_back();
    return hex;
}

/// Empty when the text is not hexadecimal.
std::string fromHex(const std::string& hex) {
    std::string data(hex.size() / 2, '\0');
    return OPENSSL_hexstr2buf_ex(bytes(data), data.size(), nullptr, hex.c_str(), '\0') == 1 ? data : "";
}

} // namespace

std::optional<std::string> PasswordVault::seal(const std::string& password) const {
    auto key = readKey();
    // A key file of the wrong size counts as none and is replaced; texts sealed under an earlier
    // key can then no longer be opened.
    if (!key) key = makeKey();
    // Each call draws a new nonce, since GCM loses its protection when one is used twice under the
    // same key. The same password therefore gives a different text each time.
    const auto nonce = randomBytes(NonceSize);
    if (!key || !nonce) return std::nullopt;

    // The zeros only hold the tag's place until applyCipher writes it.
    std::string box = *nonce + std::string(TagSize, '\0') + password;
    if (!applyCipher(Direction::Encrypt, *key, box)) return std::nullopt;
    return std::string(Prefix) + toHex(box);
}

std::optional<std::string> PasswordVault::open(const std::string& stored) const {
    if (!stored.starts_with(Prefix)) return stored;

    const auto key = readKey();
    std::string box = fromHex(stored.substr(Prefix.size()));
    // The size is tested before the cipher runs, as a shorter box has no room for nonce and tag.
    // Text that is not hexadecimal arrives here as an empty box and fails the same test.
    if (!key || box.size() < NonceSize + TagSize || !applyCipher(Direction::Decrypt, *key, box)) return std::nullopt;
    return box.substr(NonceSize + TagSize);
}

std::optional<std::string> PasswordVault::readKey() const {
    auto key = engine::readFile(keyFile_);
    return key && key->size() == KeySize ? key : std::nullopt;
}

std::optional<std::string> PasswordVault::makeKey() const {
    auto key = randomBytes(KeySize);
    // The key is handed out only once it is on disk; otherwise a password could be sealed under a
    // key that is lost when the program ends.
    return key && engine::replaceFile(keyFile_, *key) ? key : std::nullopt;
}

} // namespace server
