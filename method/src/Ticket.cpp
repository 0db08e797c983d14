#include "Ticket.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace methodlib {

void Ticket::reset(std::uint16_t size, bool strictFilter) {
    places_.assign(size, 0);
    sortedChosen_.clear();
    filled_ = 0;
    strictFilter_ = strictFilter;
    hasNeighbourPair_ = false;
}

bool Ticket::chosen(std::int64_t v) const {
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    return std::binary_search(sortedChosen_.begin(), sortedChosen_.end(), static_cast<std::int32_t>(v));
}

bool Ticket::holds(std::int32_t v) const {
    return (v == 0 && !full()) || chosen(v);
}

bool Ticket::neighbourRuleAllows(std::int32_t v) const {
    const std::int64_t b = v;
    const int up = int(chosen(b + 1)) + int(chosen(b + 2));
    const int down = int(chosen(b - 1)) + int(chosen(b - 2));
    if (up >= 2 || down >= 2)
        return false;
    if (strictFilter_ && hasNeighbourPair_ && (chosen(b - 1) || chosen(b + 1)))
        return false;
    return true;
}

void Ticket::place(std::int32_t v) {
    const std::int64_t b = v;
    if (chosen(b - 1) || chosen(b + 1))
        hasNeighbourPair_ = true;
    places_[filled_++] = v;
    sortedChosen_.insert(std::upper_bound(sortedChosen_.begin(), sortedChosen_.end(), v), v);
}

void Ticket::writeText(std::string& out) const {
    out.clear();
    char digits[16];
    for (std::int32_t v : places_) {
        const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
        out.append(digits, end);
        out.push_back(' ');
    }
}

} // namespace methodlib
