/*
 * Turns text into Base64 and back, with a keyed XOR between the two forms. Encrypt combines and
 * then encodes; Decrypt decodes and then runs the same Combine, which undoes itself under the same
 * key. Each instance holds its own copy of its key, while the source of the built-in key is shared
 * by the whole process and has to be installed before the first default construction, or that
 * instance keeps an empty key.
 */
#include "framework/utilities/Encryption.h"

#include <stdexcept>

#include "engine/format/Utf16.h"
#include "engine/log/Log.h"

namespace Zandu {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int DigitOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

}  // namespace

Encryption::Encryption() : m_EncryptKey(BuiltInKey()) {}

Encryption::Encryption(std::vector<std::uint8_t> encryptKey) : m_EncryptKey(std::move(encryptKey)) {}

// The key is fetched once, on the first call; a source installed later does not change this
// instance.
Encryption& Encryption::Singleton() {
    static Encryption instance;
    return instance;
}

namespace {
// Constant-initialised, so a source installed during static initialisation is never overwritten.
Encryption::KeySource g_keySource = nullptr;
}  // namespace

void Encryption::SetKeySource(KeySource source) { g_keySource = source; }

std::vector<std::uint8_t> Encryption::BuiltInKey() {
    if (g_keySource == nullptr) {
        Engine::Log::Error("Encryption: no source of the built-in key is installed; texts are not scrambled");
        return {};
    }
    return g_keySource();
}

// XORs each byte with the key byte at its position and, after the first pass over the key, also
// with the key byte picked by the pass number. With a 3-byte key, byte 7 falls in pass 2 and takes
// key[1] and key[2]. A change here makes texts already stored unreadable.
void Encryption::Combine(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& key) {
    const std::size_t length = key.size();
    // Also keeps the divisions below from dividing by zero.
    if (length == 0) return;
    for (std::size_t j = 0; j < bytes.size(); ++j) {
        const std::size_t run = j / length;
        const std::uint8_t extra = run == 0 ? 0 : key[run % length];
        bytes[j] = static_cast<std::uint8_t>(bytes[j] ^ key[j % length] ^ extra);
    }
}

std::string Encryption::Encrypt(const std::string& value) {
    std::vector<std::uint8_t> bytes(value.begin(), value.end());
    Combine(bytes, m_EncryptKey);
    return ToBase64(bytes);
}

std::string Encryption::Decrypt(const std::string& value) {
    std::vector<std::uint8_t> bytes = FromBase64(value);
    Combine(bytes, m_EncryptKey);
    const std::string raw(bytes.begin(), bytes.end());
    return Engine::Utf16::ToUtf8(Engine::Utf16::FromUtf8(raw));
}

std::string Encryption::ToBase64(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const std::uint32_t n = (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
        text += kAlphabet[n >> 18];
        text += kAlphabet[(n >> 12) & 63];
        text += kAlphabet[(n >> 6) & 63];
        text += kAlphabet[n & 63];
    }
    // One or two bytes remain: 0x4D alone gives digits 19 and 16, then two pads, "TQ==".
    if (const std::size_t rest = bytes.size() - i; rest > 0) {
        const std::uint32_t n = (bytes[i] << 16) | (rest == 2 ? bytes[i + 1] << 8 : 0);
        text += kAlphabet[n >> 18];
        text += kAlphabet[(n >> 12) & 63];
        text += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        text += '=';
    }
    return text;
}

std::vector<std::uint8_t> Encryption::FromBase64(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        clean += c;
    }
    if (clean.size() % 4 != 0) throw std::invalid_argument("The input is not a valid Base-64 string.");
    // At most two pads are stripped; any other "=" reaches DigitOf, gives -1 and throws.
    std::size_t padding = 0;
    while (padding < 2 && padding < clean.size() && clean[clean.size() - 1 - padding] == '=') ++padding;
    std::vector<std::uint8_t> bytes;
    bytes.reserve(clean.size() / 4 * 3);
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < clean.size() - padding; ++i) {
        const int digit = DigitOf(clean[i]);
        if (digit < 0) throw std::invalid_argument("The input is not a valid Base-64 string.");
        accumulator = (accumulator << 6) | static_cast<std::uint32_t>(digit);
        bits += 6;
        // At most 12 bits are pending here, so one byte is enough to take out; bits left at the
        // end are dropped, like the last 4 of "TQ==".
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    return bytes;
}

}  // namespace Zandu
