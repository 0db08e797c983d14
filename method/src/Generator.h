#pragma once
#include <cstdint>

namespace methodlib {

// The library's own linear congruential generator. It starts at 0 on every load
// and is never reseeded, so the same calls after a program start give the same
// tickets.
class Generator {
  public:
    explicit Generator(std::uint32_t state = 0) : state_(state) {}

    // A draw in 0..n-1 (0 when n is 0); every draw advances the state.
    std::uint32_t below(std::uint32_t n) {
        state_ = state_ * 134775813u + 1u;
        return static_cast<std::uint32_t>((static_cast<std::uint64_t>(state_) * n) >> 32);
    }

    std::uint32_t state() const { return state_; }

  private:
    std::uint32_t state_;
};

} // namespace methodlib
