#pragma once

#include <cstdint>
#include <random>

// The main program's random generator (the method library has its own). Seeded once from the clock
// at start; tests seed it with a fixed value so a run can be repeated.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A value in 0 .. n - 1; 0 when n < 1.
    virtual int below(int n) = 0;
};

class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : m_engine(seed) {}
    int below(int n) override {
        if (n < 1)
            return 0;
        return std::uniform_int_distribution<int>(0, n - 1)(m_engine);
    }

  private:
    std::mt19937_64 m_engine;
};
