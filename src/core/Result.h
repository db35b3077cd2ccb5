#pragma once

#include <QString>

#include <optional>
#include <utility>

// Outcome of an operation that can fail with a message meant for the user.
class [[nodiscard]] Status {
public:
    static Status success() { return Status(); }
    static Status failure(QString message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const QString& message() const { return message_; }

private:
    Status() = default;
    explicit Status(QString message) : failed_(true), message_(std::move(message)) {}

    bool failed_ = false;
    QString message_;
};

// A value, or the message that explains why there is none.
template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    static Result failure(QString message) { return Result(Status::failure(std::move(message))); }
    Result(Status failed) : error_(failed.message()) {}  // NOLINT(google-explicit-constructor)

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *value_; }
    T& value() & { return *value_; }
    T value() && { return std::move(*value_); }  // by value: safe in a range-for over a temporary
    const T* operator->() const { return &*value_; }
    T* operator->() { return &*value_; }
    const QString& message() const { return error_; }
    Status status() const { return ok() ? Status::success() : Status::failure(error_); }

private:
    std::optional<T> value_;
    QString error_;
};
