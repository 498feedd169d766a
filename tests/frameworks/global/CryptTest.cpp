/*
 * Compares encoding, digests, cipher and key exchange with fixed results, or with each other where
 * the keys are random. Functions that can meet bad input return an empty optional for it.
 */
#include "frameworks/global/Crypt.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace frameworks::crypt {
namespace {

std::string hex(const std::string& bytes) {
    // The bytes pass through unsigned char so that values above 127 print as two digits and not as
    // negative numbers.
    return fmt::format("{:02x}", fmt::join(std::vector<unsigned char>(bytes.begin(), bytes.end()), ""));
}

TEST(Crypt, Base64KeepsEveryByteAndRefusesOtherTexts) {
    // The explicit length 4 keeps the zero bytes, at which a plain literal would end.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""}, {"7", "Nw=="}, {"7:", "Nzo="}, {"7:3", "Nzoz"}, {std::string("\xff\0\0\0", 4), "/wAAAA=="}};
    for (const auto& [bytes, text] : cases) {
        EXPECT_EQ(base64encode(bytes), text);
        EXPECT_EQ(base64decode(text), bytes);
    }
    EXPECT_EQ(base64decode(base64encode(std::string(500, 'x'))), std::string(500, 'x'));
    // Refused for a character outside the alphabet, and on the next line for missing padding.
    EXPECT_EQ(base64decode("Nw!="), std::nullopt);
    EXPECT_EQ(base64decode("Nzo"), std::nullopt);
}

// The expected values come from the openssl command.
TEST(Crypt, DigestsAndCipherGiveTheStandardResults) {
    EXPECT_EQ(hex(hmac_hash("secret-key", "beast")),
              "bba38ad6196d069c5272b3504882b0983de12b9b1607d8bb13ed1b4efc497f1d");
    // hmac64() takes the text first and the key second, the reverse of hmac_hash(), and gives the
    // first 8 bytes of the same digest.
    EXPECT_EQ(hex(hmac64("beast", "secret-key")), "bba38ad6196d069c");
    // The 19 bytes of text are padded to three blocks of 8, so the result has 24 bytes.
    EXPECT_EQ(hex(desencode("secret-key", "a walk in the hills")), "26ab832c2defbcefc9d68495065a6bae654b5e02b590f2a5");
}

TEST(Crypt, BothSidesOfAnExchangeFindOneSecret) {
    const std::string ours = randomkey(), theirs = randomkey();
    EXPECT_NE(ours, theirs);
    // Each side combines its own private key with the other's public value, so the two calls
    // mirror each other.
    EXPECT_EQ(dhsecret(dhexchange(theirs), ours).value(), dhsecret(dhexchange(ours), theirs).value());
    EXPECT_EQ(dhsecret("short", ours), std::nullopt);
    EXPECT_EQ(dhsecret(std::string(32, '\0'), ours), std::nullopt);
}

} // namespace
} // namespace frameworks::crypt
