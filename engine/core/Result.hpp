#pragma once
// Result of a loader or any operation that can fail with a message for a person to read.
// Loaders return one of these and leave no half-built state behind on failure.
#include <cassert>
#include <optional>
#include <string>
#include <utility>

namespace ef {

struct Error {
    std::string message;
};

template <typename T>
class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Error error) : error_(std::move(error.message)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    T& value() {
        assert(ok());
        return *value_;
    }
    const T& value() const {
        assert(ok());
        return *value_;
    }
    T& operator*() { return value(); }
    T* operator->() { return &value(); }
    const std::string& error() const { return error_; }
    T take() {
        assert(ok());
        return std::move(*value_);
    }

  private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
  public:
    Result() = default;
    Result(Error error) : ok_(false), error_(std::move(error.message)) {}
    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

  private:
    bool ok_ = true;
    std::string error_;
};

using Status = Result<void>;

inline Error Fail(std::string message) {
    return Error{std::move(message)};
}

}  // namespace ef
