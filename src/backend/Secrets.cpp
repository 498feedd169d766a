/*
 * Draws ids and passwords at random and hashes passwords for keeping.
 */
#include "backend/Secrets.h"

#include <fmt/format.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <array>
#include <random>
#include <stdexcept>
#include <string_view>

namespace backend::secrets {

// May repeat an id, so the caller has to check that it is free.
std::int64_t playerid() {
    std::random_device entropy;
    return std::uniform_int_distribution<std::int64_t>(100'000'000, 999'999'999)(entropy);
}

std::string password() {
    constexpr std::string_view Alphabet = "23456789abcdefghijkmnpqrstuvwxyz"; // without look-alikes
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random numbers to be had");

    std::string text;
    // The alphabet has 32 characters, which divides 256 evenly, so each is equally likely and
    // carries 5 bits. A length that does not divide 256 would favour the first ones.
    for (const unsigned char byte : bytes) text += Alphabet[byte % Alphabet.size()];
    return text;
}

std::string digest(const std::string& password) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> hash{};
    if (!SHA256(reinterpret_cast<const unsigned char*>(password.data()), password.size(), hash.data())) {
        throw std::runtime_error("cannot hash a password");
    }
    // Two digits to a byte, with a leading zero where needed, so 10 becomes `0a` and the text is
    // 64 characters long.
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

} // namespace backend::secrets
