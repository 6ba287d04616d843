#pragma once

#include <string>
#include <string_view>

namespace LiveOps {

/// The English names of the countries by their two-letter codes (ISO 3166-1 alpha-2), read once from the
/// content file regions/CountryNames.json: a JSON object of code to name.
class CountryNames {
public:
    /// The name shown for a code that names no country (an empty one among them).
    static constexpr std::string_view UNKNOWN = "Region";

    /// The English name of the country with the code `isoCode` (either case), or UNKNOWN. A missing or broken
    /// table is logged once and answers UNKNOWN for every code.
    static std::string GetCountryNameByCode(std::string_view isoCode);

    /// Forgets the loaded table, so the next look-up reads the file again (tests change the content folder).
    static void Reset();
};

} // namespace LiveOps
