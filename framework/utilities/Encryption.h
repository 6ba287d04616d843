#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Zandu {

/// A two-way text scrambler.
class IEncryption {
public:
    virtual ~IEncryption() = default;
    /// The scrambled form of `value`.
    virtual std::string Encrypt(const std::string& value) = 0;
    /// The plain form of a scrambled `value`.
    virtual std::string Decrypt(const std::string& value) = 0;
};

/// Scrambles texts into Base64 with a repeating byte key, so stored texts cannot be read or edited casually.
/// It is not a cipher: anyone with the key reads the texts. The built-in key is the configuration's
/// "EncryptionKey" setting (Base64 of its bytes), handed in by the runtime's configuration through
/// `SetKeySource`, so that the utilities need nothing of the runtime.
class Encryption : public IEncryption {
public:
    /// Name of the configuration setting that holds the built-in key, Base64.
    static constexpr std::string_view KeySetting = "EncryptionKey";

    /// An instance with the built-in key (a fresh copy of it).
    Encryption();
    /// An instance with `encryptKey` as its key; an empty key leaves the bytes as they are.
    explicit Encryption(std::vector<std::uint8_t> encryptKey);

    /// The shared instance, made with the built-in key on first use.
    static Encryption& Singleton();

    /// `value`'s UTF-8 bytes combined with the key, as standard Base64 with padding.
    std::string Encrypt(const std::string& value) override;
    /// The Base64 `value` decoded, combined with the key, read as UTF-8 (malformed sequences become U+FFFD).
    /// Throws std::invalid_argument when `value` is not valid Base64.
    std::string Decrypt(const std::string& value) override;

    /// Where the built-in key comes from: a function that answers it (empty when it has none).
    using KeySource = std::vector<std::uint8_t> (*)();
    /// Installs the source of the built-in key (the configuration installs its setting's reader).
    static void SetKeySource(KeySource source);
    /// The built-in key, as the installed source answers it; empty, with a logged error, when no source is
    /// installed.
    static std::vector<std::uint8_t> BuiltInKey();

    /// Standard Base64 of `bytes` (alphabet A-Z a-z 0-9 + /, "=" padding, no line breaks).
    static std::string ToBase64(const std::vector<std::uint8_t>& bytes);
    /// The bytes of a standard Base64 text; throws std::invalid_argument for anything else.
    static std::vector<std::uint8_t> FromBase64(std::string_view text);

private:
    static void Combine(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& key);

    std::vector<std::uint8_t> m_EncryptKey;
};

}  // namespace Zandu
