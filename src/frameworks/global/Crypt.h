#pragma once

#include <optional>
#include <string>
#include <string_view>

/// What the socket login needs of OpenSSL. Every text here is a string of bytes. A failure of the library itself
/// throws.
namespace frameworks::crypt {

std::string base64encode(std::string_view bytes);
/// Nothing when the text is not Base64.
std::optional<std::string> base64decode(std::string_view text);

/// A new private key for the key exchange, which is X25519.
std::string randomkey();
/// The public value of a private key.
std::string dhexchange(std::string_view key);
/// The shared secret. Nothing when the peer's value is not a usable one.
std::optional<std::string> dhsecret(std::string_view peerValue, std::string_view key);

/// HMAC-SHA-256.
std::string hmac_hash(std::string_view secret, std::string_view text);
/// The first eight bytes of the challenge's `hmac_hash`.
std::string hmac64(std::string_view challenge, std::string_view secret);

/// DES under the secret's first eight bytes: CBC from a zero block, with PKCS #7 padding. The login protocol asks for
/// this cipher; it is too weak for anything new.
std::string desencode(std::string_view secret, std::string_view text);

} // namespace frameworks::crypt
