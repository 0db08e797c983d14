#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace methodlib {

// The K places of one ticket, filled from the first one upward. An empty place
// holds 0, so while a place is empty the value 0 counts as present and a 0 from
// a list never enters the ticket.
class Ticket {
  public:
    // Empties the ticket to `size` places; keeps the buffers for the next call.
    void reset(std::uint16_t size, bool strictFilter);

    bool full() const { return filled_ == places_.size(); }
    std::size_t filledCount() const { return filled_; }
    const std::vector<std::int32_t>& places() const { return places_; }

    // True when any place, empty ones included, holds v.
    bool holds(std::int32_t v) const;

    // Refuses v when it would end a run of three numbers; with the strict
    // filter also when a pair of neighbours already exists and v would touch a
    // chosen number.
    bool neighbourRuleAllows(std::int32_t v) const;

    // Both checks a candidate must pass before it is placed.
    bool accepts(std::int32_t v) const { return !holds(v) && neighbourRuleAllows(v); }

    // Puts v into the next empty place. The ticket must not be full.
    void place(std::int32_t v);

    // Every place in order, each number followed by one space.
    void writeText(std::string& out) const;

  private:
    // Up to this many numbers a scan of the places beats the sorted lookup.
    static constexpr std::size_t scanLimit = 24;

    // Among the filled places only; 64-bit so that v +- 2 never overflows.
    bool chosen(std::int64_t v) const;
    bool neighbourRuleAllowsByLookup(std::int64_t b) const;
    // Whether v differs by exactly 1 from a chosen number.
    bool touchesChosen(std::int32_t v) const;

    std::vector<std::int32_t> places_;
    std::vector<std::int32_t> sortedChosen_; // filled only beyond scanLimit numbers
    std::size_t filled_ = 0;
    bool strictFilter_ = false;
    bool hasNeighbourPair_ = false;
};

} // namespace methodlib
