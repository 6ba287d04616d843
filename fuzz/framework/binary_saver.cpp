// The binary saver's reader: any bytes are the one record it writes or a BinaryFormatException, and a record
// read back writes the same bytes again.
#include "framework/data/BinaryDataSaver.h"
#include "fuzz/support/FuzzSupport.h"

using Zandu::Data::BinaryDataSaver;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::vector<std::uint8_t> stream(data, data + size);
    BinaryDataSaver::DataWrap wrap;
    try {
        wrap = BinaryDataSaver::Deserialize(stream);
    } catch (const Zandu::Data::BinaryFormatException&) {
        return 0;
    }
    const std::vector<std::uint8_t> written = BinaryDataSaver::Serialize(wrap);
    FUZZ_CHECK(BinaryDataSaver::Deserialize(written).document == wrap.document);
    FUZZ_CHECK(BinaryDataSaver::Serialize(BinaryDataSaver::Deserialize(written)) == written);
    return 0;
}
