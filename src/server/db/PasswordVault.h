#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace server {

/// Seals the account password for the save: AES-256-GCM under a random key of this install, which is made at the
/// first need and kept in a file that only its owner can read.
class PasswordVault {
public:
    explicit PasswordVault(std::filesystem::path keyFile) : keyFile_(std::move(keyFile)) {}

    /// The text to store; nothing when no key can be kept.
    std::optional<std::string> seal(const std::string& password) const;

    /// The password of a stored text, which may also be in clear. Nothing when the key is lost or the text altered.
    std::optional<std::string> open(const std::string& stored) const;

private:
    std::optional<std::string> readKey() const;
    std::optional<std::string> makeKey() const;

    std::filesystem::path keyFile_;
};

} // namespace server
