/*
 * Keeps one text per file under the persistent data path, wrapped in a small binary record stream.
 * Saving checks the name, has Serialize fill a Writer and replaces the file with the result.
 * Loading reads the bytes back and has Deserialize walk them with a Reader, in the order they were
 * written. Nothing is skipped or searched for, so a change to the layout on one side needs the
 * same change on the other.
 */
#include "framework/data/BinaryDataSaver.h"

#include <filesystem>
#include <fstream>

#include "engine/platform/Application.h"
#include "engine/platform/FileReader.h"
#include "engine/platform/FileWriter.h"
#include "framework/data/DataFiles.h"

namespace Zandu::Data {

namespace {

// Record types of the stream (MS-NRBF 2.1.2.1).
constexpr std::uint8_t kSerializedStreamHeader = 0;
constexpr std::uint8_t kClassWithMembersAndTypes = 5;
constexpr std::uint8_t kBinaryObjectString = 6;
constexpr std::uint8_t kMessageEnd = 11;
constexpr std::uint8_t kBinaryLibrary = 12;
constexpr std::uint8_t kObjectNull = 10;
constexpr std::uint8_t kBinaryTypeString = 1;

// Ids written to the stream. Deserialize takes other positive ids too, as long as the string's id
// differs from those of the class and the library.
constexpr std::int32_t kRootId = 1;
constexpr std::int32_t kLibraryId = 2;
constexpr std::int32_t kStringId = 3;

class Writer {
public:
    void Byte(std::uint8_t b) { out.push_back(b); }
    // Lowest byte first, whatever the machine's byte order: 1 becomes 01 00 00 00 and -1 becomes
    // FF FF FF FF. Shifting the unsigned copy keeps the sign out of it.
    void Int32(std::int32_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(u >> (8 * i)));
    }
    // The length comes first, in bytes rather than characters, as groups of 7 bits with the lowest
    // first; the high bit says that another group follows. A length of 300 is written as AC 02.
    // The loop tests at its end so that an empty text still gets its single 00 byte.
    void String(std::string_view s) {
        if (s.size() > 0x7FFFFFFFu) throw std::length_error("text too long for the binary save");
        auto n = static_cast<std::uint32_t>(s.size());
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            if (n) b |= 0x80;
            out.push_back(b);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }
    std::vector<std::uint8_t> out;
};

// Walks a byte vector from front to back. It keeps a reference, so the vector must outlive the
// reader. Each read checks the remaining size first and throws BinaryFormatException when the
// stream is too short.
class Reader {
public:
    explicit Reader(const std::vector<std::uint8_t>& in) : m_in(in) {}
    std::uint8_t Byte() {
        Need(1);
        return m_in[m_pos++];
    }
    std::int32_t Int32() {
        Need(4);
        std::uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(m_in[m_pos++]) << (8 * i);
        return static_cast<std::int32_t>(u);
    }
    std::string String() {
        std::uint32_t n = 0;
        for (int i = 0;; ++i) {
            if (i == 5) Fail("bad text length");
            const std::uint8_t b = Byte();
            // The fifth group lands on bit 28 and up, so just its low three bits fit a 31-bit
            // length. The mask also catches the continuation bit, which ends the loop here at the
            // latest.
            if (i == 4 && (b & 0xF8)) Fail("bad text length");
            n |= static_cast<std::uint32_t>(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (n > 0x7FFFFFFFu) Fail("bad text length");
        // Checked before the string is built, so a damaged length cannot cause a huge allocation
        // or a read past the end.
        Need(n);
        std::string s(reinterpret_cast<const char*>(m_in.data() + m_pos), n);
        m_pos += n;
        return s;
    }
    void Expect(bool condition, const char* what) {
        if (!condition) Fail(what);
    }
    bool AtEnd() const { return m_pos == m_in.size(); }
    [[noreturn]] static void Fail(const std::string& what) {
        throw BinaryFormatException("Not a binary save file: " + what);
    }

private:
    void Need(std::size_t n) const {
        // m_pos never passes the size, so this subtraction cannot wrap, while m_pos + n could
        // where size_t has 32 bits.
        if (m_in.size() - m_pos < n) Fail("the stream ends early");
    }
    const std::vector<std::uint8_t>& m_in;
    std::size_t m_pos = 0;
};

} // namespace

std::vector<std::uint8_t> BinaryDataSaver::Serialize(const DataWrap& wrap) {
    Writer w;
    w.Byte(kSerializedStreamHeader);
    w.Int32(kRootId);
    w.Int32(-1); // header id
    w.Int32(1);  // major version
    w.Int32(0);  // minor version
    w.Byte(kBinaryLibrary);
    w.Int32(kLibraryId);
    w.String(LIBRARY_NAME);
    w.Byte(kClassWithMembersAndTypes);
    w.Int32(kRootId);
    w.String(CLASS_NAME);
    w.Int32(1); // member count
    w.String("document");
    w.Byte(kBinaryTypeString);
    w.Int32(kLibraryId);
    w.Byte(kBinaryObjectString);
    w.Int32(kStringId);
    w.String(wrap.document);
    w.Byte(kMessageEnd);
    // A member of a local is not moved implicitly on return; without std::move the whole buffer
    // would be copied.
    return std::move(w.out);
}

BinaryDataSaver::DataWrap BinaryDataSaver::Deserialize(const std::vector<std::uint8_t>& stream) {
    Reader r(stream);
    r.Expect(r.Byte() == kSerializedStreamHeader, "no stream header");
    const std::int32_t rootId = r.Int32();
    r.Expect(r.Int32() == -1, "unexpected header id");
    // The second number is read just when the first is 1. Otherwise Expect throws, so the position
    // left behind does not matter.
    r.Expect(r.Int32() == 1 && r.Int32() == 0, "unsupported format version");
    r.Expect(r.Byte() == kBinaryLibrary, "no library record");
    const std::int32_t libraryId = r.Int32();
    r.Expect(libraryId > 0, "bad library id");
    r.String(); // library name: any
    r.Expect(r.Byte() == kClassWithMembersAndTypes, "not a class record with member types");
    const std::int32_t objectId = r.Int32();
    r.Expect(objectId == rootId && objectId > 0, "the root is not the class record");
    r.Expect(r.String() == CLASS_NAME, "not a DataWrap record");
    r.Expect(r.Int32() == 1, "the record has other members");
    r.Expect(r.String() == "document", "the member is not 'document'");
    r.Expect(r.Byte() == kBinaryTypeString, "the member is not a string");
    r.Expect(r.Int32() == libraryId, "the record names another library");
    DataWrap wrap;
    // A null value is accepted as well and leaves the document empty, although Serialize writes a
    // string record even for empty text.
    const std::uint8_t value = r.Byte();
    if (value == kBinaryObjectString) {
        const std::int32_t id = r.Int32();
        r.Expect(id > 0 && id != objectId && id != libraryId, "bad string id");
        wrap.document = r.String();
    } else {
        r.Expect(value == kObjectNull, "the member value is not a string");
    }
    r.Expect(r.Byte() == kMessageEnd, "no message end");
    r.Expect(r.AtEnd(), "data after the message end");
    return wrap;
}

std::string BinaryDataSaver::GetFilePath(const std::string& fileName) {
    const std::string name = fileName + std::string(EXTENSION);
    // The check covers the full name with its extension. The empty name is tested apart, since the
    // extension would otherwise stand alone as the name.
    if (!DataFiles::IsPlainFileName(name) || fileName.empty())
        throw std::invalid_argument("not a plain file name: '" + fileName + "'");
    return (std::filesystem::path(Engine::Application::persistentDataPath()) / name).string();
}

void BinaryDataSaver::Save(const std::string& data, const std::string& pFileName) {
    const std::string path = GetFilePath(pFileName);
    const std::vector<std::uint8_t> bytes = Serialize(DataWrap(data));
    // A view on the bytes, not a copy: `bytes` has to live until Replace returns.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (!Engine::FileWriter::Replace(path, text)) throw std::runtime_error("cannot write '" + path + "'");
}

std::string BinaryDataSaver::Load(const std::string& pFileName) {
    const std::string path = GetFilePath(pFileName);
    std::string error;
    Engine::FileReader::Failure failure = Engine::FileReader::Failure::None;
    std::optional<std::vector<std::uint8_t>> bytes = Engine::FileReader::ReadBytes(path, &error, &failure);
    if (!bytes) {
        // A file that was never saved reads as empty text, the same answer as a saved empty text.
        // Other read failures throw, and so does malformed content, from Deserialize.
        if (failure == Engine::FileReader::Failure::Missing) return {};
        throw std::runtime_error(error);
    }
    return Deserialize(*bytes).document;
}

// Removing a file that does not exist is no error, and a failed removal ends up in `ec` without
// being reported. A name that is not plain still throws, from GetFilePath.
void BinaryDataSaver::Delete(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::remove(GetFilePath(fileName), ec);
}

} // namespace Zandu::Data
