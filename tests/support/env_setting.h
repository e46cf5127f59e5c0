#pragma once
// An environment variable set, or removed, for the life of the object, and put back as it
// was afterwards.

#include <cstdlib>
#include <optional>
#include <string>

namespace vevuz1::testing {

class EnvSetting {
 public:
  EnvSetting(std::string name, const char* value) : name_(std::move(name)) {
    if (const char* old = std::getenv(name_.c_str())) old_ = old;
    if (value != nullptr) {
      ::setenv(name_.c_str(), value, 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }
  EnvSetting(std::string name, const std::string& value)
      : EnvSetting(std::move(name), value.c_str()) {}
  EnvSetting(const EnvSetting&) = delete;
  EnvSetting& operator=(const EnvSetting&) = delete;
  ~EnvSetting() {
    if (old_) {
      ::setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      ::unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace vevuz1::testing
