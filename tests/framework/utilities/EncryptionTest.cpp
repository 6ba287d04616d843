/*
 * Checks that scrambling to Base64 text and back restores the input, that the key is applied byte
 * by byte as expected, and that malformed input is refused or repaired.
 */
#include "framework/utilities/Encryption.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>


namespace {

using Zandu::Encryption;

TEST(EncryptionTest, RoundTripsAnyTextAndKeepsTheLength) {
    Encryption scrambler;
    std::string longText;
    for (int i = 0; i < 700; ++i) longText += static_cast<char>('a' + i % 26);
    for (const std::string& text : {std::string(), std::string("hello"), std::string("Tiếng Việt ☃ 日本語"), longText}) {
        const std::string scrambled = scrambler.Encrypt(text);
        // Base64 writes four characters for every three bytes begun: the 5 bytes of "hello" give
        // 8.
        EXPECT_EQ(scrambled.size(), 4 * ((text.size() + 2) / 3));
        EXPECT_EQ(scrambler.Decrypt(scrambled), text);
    }
}

TEST(EncryptionTest, KeyBytesRepeatWithTheRunByteMixedIn) {
    const std::vector<std::uint8_t> key = {0x01, 0x02, 0x04};
    Encryption scrambler(key);
    // Zero bytes reveal the key stream itself: the first pass gives the key, the second is XORed
    // with 2 and the third with 4.
    const std::vector<std::uint8_t> zeros(7, 0);
    const auto out = Encryption::FromBase64(scrambler.Encrypt(std::string(zeros.begin(), zeros.end())));
    const std::vector<std::uint8_t> expected = {0x01, 0x02, 0x04, 0x01 ^ 0x02, 0x02 ^ 0x02, 0x04 ^ 0x02, 0x01 ^ 0x04};
    EXPECT_EQ(out, expected);

    // An empty key changes no byte, leaving plain Base64.
    Encryption plain(std::vector<std::uint8_t>{});
    EXPECT_EQ(plain.Encrypt("abc"), "YWJj");
    EXPECT_EQ(plain.Encrypt("ab"), "YWI=");
    EXPECT_EQ(plain.Decrypt("YQ=="), "a");
}

TEST(EncryptionTest, DecryptRefusesTextThatIsNotBase64AndRepairsBadUtf8) {
    Encryption plain(std::vector<std::uint8_t>{});
    for (const char* bad : {"abc", "ab$=", "=abc", "YQ==YQ=="}) EXPECT_THROW(plain.Decrypt(bad), std::invalid_argument) << bad;
    // 0xFF is never valid UTF-8 and becomes U+FFFD. The literal is split because "b" would
    // otherwise extend the hex escape.
    EXPECT_EQ(plain.Decrypt(Encryption::ToBase64({0x61, 0xFF, 0x62})), "a\xEF\xBF\xBD" "b");
}

}  // namespace
