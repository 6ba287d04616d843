// Version texts: any text is a version number or a clear std::invalid_argument, and comparing is consistent.
#include <stdexcept>

#include "framework/utilities/ZUtil.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Gulmora::Fuzz::Prepare();
    const std::vector<std::string> pieces = Gulmora::Fuzz::Pieces(Gulmora::Fuzz::Text(data, size), 3);
    const std::string& current = pieces[0];
    const std::string& other = pieces.size() > 1 ? pieces[1] : pieces[0];
    // The cast keeps a byte above 127 positive, so the remainder is 0 to 3 and the width 1 to 4:
    // 'a' is 97, 97 % 4 is 1, giving 2.
    const int32_t width = pieces.size() > 2 && !pieces[2].empty() ? static_cast<unsigned char>(pieces[2][0]) % 4 + 1 : 2;
    try {
        // A separate try block, so that a refused text here still goes on to the comparisons
        // below.
        Zandu::ZUtil::GetVersionInt(current);
    } catch (const std::invalid_argument&) {
    }
    try {
        const int32_t forward = Zandu::ZUtil::CompareVersion(current, other, width);
        const int32_t backward = Zandu::ZUtil::CompareVersion(other, current, width);
        // Only the signs are compared, so the two results may differ in size.
        FUZZ_CHECK((forward < 0) == (backward > 0));
        FUZZ_CHECK(Zandu::ZUtil::CompareVersion(current, current, width) == 0);
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
