#pragma once
// The generator's random numbers: splitmix64, so that a seed gives the same league with
// every compiler and standard library (the <random> distributions are not portable).
// Callers never draw twice in the arguments of one call or the operands of one +: C++
// leaves their order to the compiler.

#include <cstdint>
#include <string>
#include <vector>

namespace vevuz1 {

class LeagueRandom {
 public:
  explicit LeagueRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }

  // lo .. hi inclusive. The modulo bias is far below anything a demo league could show.
  int Between(int lo, int hi) {
    const auto span = static_cast<std::uint64_t>(hi - lo + 1);
    return lo + static_cast<int>(Next() % span);
  }

  // True with the chance percent / 100.
  bool Percent(int percent) { return Between(0, 99) < percent; }

  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    return items[static_cast<std::size_t>(Between(0, static_cast<int>(items.size()) - 1))];
  }

  // A separate stream, so that adding draws in one part of the league leaves the others
  // unchanged.
  LeagueRandom Fork(std::uint64_t salt) {
    return LeagueRandom(Next() ^ (salt * 0xD1B54A32D192ED03ull));
  }

 private:
  std::uint64_t state_;
};

}  // namespace vevuz1
