#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace methodlib {

// One mark per include-list position for the 7+1 method: a set mark means the
// entry at that position went into a ticket in the current cycle. Keeps a count
// of set marks so that "all used" is answered without a scan on every draw.
class UsageMarks {
  public:
    std::size_t size() const { return marks_.size(); }
    bool isSet(std::size_t position) const { return marks_[position] != 0; }
    std::size_t setCount() const { return setCount_; }

    void set(std::size_t position) {
        if (!marks_[position]) {
            marks_[position] = 1;
            ++setCount_;
        }
    }

    void clearAll() {
        marks_.assign(marks_.size(), 0);
        setCount_ = 0;
    }

    // Drops every mark.
    void drop() {
        marks_.clear();
        setCount_ = 0;
    }

    // Makes `count` marks, all clear.
    void recreate(std::size_t count) {
        marks_.assign(count, 0);
        setCount_ = 0;
    }

    // Starts a new cycle once every position has been used; no marks, nothing to do.
    void clearIfAllUsed() {
        if (!marks_.empty() && setCount_ == marks_.size())
            clearAll();
    }

  private:
    std::vector<std::uint8_t> marks_;
    std::size_t setCount_ = 0;
};

} // namespace methodlib
