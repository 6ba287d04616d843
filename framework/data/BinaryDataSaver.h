#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Zandu::Data {

/// Thrown when a binary save file is not the one record shape this saver writes.
class BinaryFormatException : public std::runtime_error {
public:
    /// The exception with `message`.
    explicit BinaryFormatException(const std::string& message) : std::runtime_error(message) {}
};

/// Stores one text per name as "<data folder>/<name>.bin": an MS-NRBF stream of the single record
/// `Zandu.Data.BinaryDataSaver+DataWrap` with its one string member `document`. Our own minimal writer and
/// reader handle exactly that shape and refuse every other stream. The key-value store's binary storage.
class BinaryDataSaver {
public:
    /// The file extension.
    static constexpr std::string_view EXTENSION = ".bin";
    /// The library name recorded in the stream.
    static constexpr std::string_view LIBRARY_NAME = "Zandu, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    /// The record's class name.
    static constexpr std::string_view CLASS_NAME = "Zandu.Data.BinaryDataSaver+DataWrap";

    /// The record written to a file.
    struct DataWrap {
        /// The stored text.
        std::string document;
        DataWrap() = default;
        /// A record holding `pDocument`.
        explicit DataWrap(std::string pDocument) : document(std::move(pDocument)) {}
    };

    /// Writes `data` to `GetFilePath(pFileName)`, replacing the file through a rename. Throws
    /// std::runtime_error when the file cannot be written, std::invalid_argument for a name with a folder part.
    static void Save(const std::string& data, const std::string& pFileName);
    /// The stored text; empty when the file does not exist. Throws BinaryFormatException for a file that does
    /// not hold the record, std::runtime_error when it cannot be read.
    static std::string Load(const std::string& pFileName);
    /// Deletes the file when it exists.
    static void Delete(const std::string& fileName);
    /// The data folder joined with `fileName` + ".bin"; std::invalid_argument for a name with a folder part.
    static std::string GetFilePath(const std::string& fileName);

    /// The MS-NRBF stream of `wrap`.
    static std::vector<std::uint8_t> Serialize(const DataWrap& wrap);
    /// The record read from an MS-NRBF stream; BinaryFormatException for any other stream.
    static DataWrap Deserialize(const std::vector<std::uint8_t>& stream);
};

} // namespace Zandu::Data
