#pragma once
// A run-time failure carrying the number of the error trap's table; the main loop
// shows it and goes on.

#include <stdexcept>
#include <string>

namespace vevuz1 {

class RunTimeError : public std::runtime_error {
 public:
  explicit RunTimeError(int number, const std::string& detail = "")
      : std::runtime_error(detail.empty() ? "run-time error " + std::to_string(number) : detail),
        number_(number) {}
  int number() const { return number_; }

 private:
  int number_;
};

}  // namespace vevuz1
