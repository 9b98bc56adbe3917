#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace topsy {

/// A fault in the app's content. The text begins with the file, and the line where there is one.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A value read from a YAML file that remembers where it stands. Asking it for something it is not throws a
/// ContentError that names that place.
class Data {
public:
    static Data Parse(const std::string& text, std::string fileName);

    bool IsNothing() const { return kind_ == Kind::Nothing; }
    bool IsScalar() const { return kind_ == Kind::Scalar; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }
    bool IsNumber() const;

    const std::string& Text() const;
    float Float() const;
    int Int() const;
    bool Bool() const;

    /// The items of a list. Nothing counts as an empty list.
    std::span<const Data> Items() const;
    /// The values of a map in written order, each knowing its Key. Nothing counts as an empty map.
    std::span<const Data> Members() const;
    const std::string& Key() const { return key_; }
    /// The key as a value in its own right, for keys that are numbers.
    Data KeyData() const;

    /// Null when the map lacks the key.
    const Data* Find(std::string_view key) const;
    const Data& operator[](std::string_view key) const;
    /// The items, or the members, of the value under `key`; none when the map lacks the key.
    std::span<const Data> ItemsOf(std::string_view key) const;
    std::span<const Data> MembersOf(std::string_view key) const;
    /// Fails on the first key of the map that is not among `keys`.
    void AllowOnly(std::initializer_list<std::string_view> keys) const;

    [[noreturn]] void Fail(std::string_view message) const;

private:
    enum class Kind { Nothing, Scalar, List, Map };
    class Builder;

    Kind kind_ = Kind::Nothing;
    int line_ = 1;
    std::shared_ptr<const std::string> file_;
    std::string key_;
    std::string text_;
    std::vector<Data> children_;
};

}  // namespace topsy
