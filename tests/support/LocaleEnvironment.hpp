#pragma once
// LocaleEnvironment: clears the locale variables (LC_ALL, LC_MESSAGES, LANG) for one test, lets
// it set them, and puts the previous values back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace ef::test {

class LocaleEnvironment {
  public:
    LocaleEnvironment() {
        for (int i = 0; i < kCount; ++i) {
            const char* v = std::getenv(kVars[i]);
            saved_[i] = v ? std::optional<std::string>(v) : std::nullopt;
            ::unsetenv(kVars[i]);
        }
    }
    ~LocaleEnvironment() {
        for (int i = 0; i < kCount; ++i) {
            if (saved_[i])
                ::setenv(kVars[i], saved_[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
    }
    LocaleEnvironment(const LocaleEnvironment&) = delete;
    LocaleEnvironment& operator=(const LocaleEnvironment&) = delete;

    void Set(const char* var, const char* value) { ::setenv(var, value, 1); }

  private:
    static constexpr int kCount = 3;
    static constexpr const char* kVars[kCount] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved_[kCount];
};

}  // namespace ef::test
