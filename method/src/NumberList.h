#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

namespace methodlib {

using NumberList = std::vector<std::int32_t>;

// Reads a space-separated number list the way the main program sends it.
// Characters with codes 0..32 at either end are ignored; each single space
// separates two entries, so two adjacent spaces give an entry 0, and a part
// that is not a whole decimal integer reads as 0. `out` is reused to avoid an
// allocation per call.
void parseNumberList(std::string_view text, NumberList& out);

// A whole decimal integer (optional sign, at least one digit, nothing else,
// within the signed 32-bit range), otherwise 0.
std::int32_t parseListEntry(std::string_view part);

} // namespace methodlib
