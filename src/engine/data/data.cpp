/*
 * Parses YAML text into a tree of Data values and answers typed questions about them. The parser
 * sends events to the Builder, which keeps a stack of the lists and maps still open and hands each
 * finished value to its parent, or makes it the root. Scalars stay as text and are converted only
 * when asked for. Every value carries its file and line, so a failed question can throw a
 * ContentError that says where.
 */
#include "engine/data/data.h"

#include <fmt/format.h>
#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <sstream>

namespace topsy {
namespace {

template <class Number>
std::optional<Number> ToNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be used up, so "12px" is no number and "1.5" is no int. Values out of
    // range fail through `error`, and isfinite turns away "inf" and "nan", which from_chars
    // accepts for a float.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

}  // namespace

/// Makes the tree straight from the parser's events, which is several times quicker than going through its nodes.
class Data::Builder final : public YAML::EventHandler {
public:
    explicit Builder(std::string fileName) { root_.file_ = std::make_shared<const std::string>(std::move(fileName)); }

    Data Take() { return std::move(root_); }
    [[noreturn]] void Fail(const YAML::Mark& mark, std::string_view message) const {
        Make(Kind::Nothing, mark).Fail(message);
    }

private:
    struct Open {
        Data data;
        std::optional<Data> key;  ///< In a map: the key whose value comes next.
    };

    void OnDocumentStart(const YAML::Mark& mark) override {
        if (std::exchange(begun_, true)) Fail(mark, "a file holds one document only");
    }
    void OnDocumentEnd() override {}
    void OnAlias(const YAML::Mark& mark, YAML::anchor_t) override { Fail(mark, "aliases are not supported"); }
    void OnNull(const YAML::Mark& mark, YAML::anchor_t) override { Add(Make(Kind::Nothing, mark)); }
    void OnScalar(const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string& text) override {
        Data scalar = Make(Kind::Scalar, mark);
        // The tag is ignored and only the text is kept, so a quoted "5" reads as a number just as
        // 5 does.
        scalar.text_ = text;
        Add(std::move(scalar));
    }
    void OnSequenceStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t,
                         YAML::EmitterStyle::value) override {
        // A container waits on the stack and joins its parent only when it ends, with all its
        // children in place.
        open_.push_back({Make(Kind::List, mark)});
    }
    void OnMapStart(const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value) override {
        open_.push_back({Make(Kind::Map, mark)});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    Data Make(Kind kind, const YAML::Mark& mark) const {
        Data data;
        data.kind_ = kind;
        // The parser counts lines from 0, so its 4 becomes 5 here. A negative line, as in a mark
        // without a place, becomes 1.
        data.line_ = std::max(mark.line, 0) + 1;
        data.file_ = root_.file_;
        return data;
    }

    void Close() {
        Data finished = std::move(open_.back().data);
        // Has to come before Add, which looks at the top of the stack for the parent.
        open_.pop_back();
        Add(std::move(finished));
    }

    // Inside a map, values arrive in turn as key and value. For `a: 1` the scalar "a" is held in
    // `key`; then "1" takes it as its key_, joins the children and leaves `key` empty for the next
    // pair. A key that is not a scalar fails in Text().
    void Add(Data data) {
        if (open_.empty()) {
            root_ = std::move(data);
            return;
        }
        auto& [parent, key] = open_.back();
        if (parent.IsMap()) {
            if (!key) {
                if (parent.Find(data.Text())) data.Fail(fmt::format("'{}' is given twice", data.text_));
                key = std::move(data);
                return;
            }
            data.key_ = std::move(key->text_);
            // A member stands at the line of its key, so a list that starts on the line below
            // `items:` is reported at `items:`.
            data.line_ = key->line_;
            key.reset();
        }
        parent.children_.push_back(std::move(data));
    }

    Data root_;
    std::vector<Open> open_;
    bool begun_ = false;
};

Data Data::Parse(const std::string& text, std::string fileName) {
    Builder builder(std::move(fileName));
    // Only the parser's own errors are translated here. A ContentError thrown by the builder
    // during an event is no YAML::Exception and passes through with its place intact.
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        while (parser.HandleNextDocument(builder)) {
        }
    } catch (const YAML::Exception& error) {
        builder.Fail(error.mark, error.msg);
    }
    return builder.Take();
}

bool Data::IsNumber() const {
    // Tests for a float, so a number that passes here can still fail in Int(), as 1.5 does.
    return IsScalar() && ToNumber<float>(text_);
}

const std::string& Data::Text() const {
    if (!IsScalar()) Fail("expected a text or a number");
    return text_;
}

float Data::Float() const {
    // No check of the kind is needed: text_ is empty for anything but a scalar, and an empty text
    // is no number.
    if (const auto number = ToNumber<float>(text_)) return *number;
    Fail("expected a number");
}

int Data::Int() const {
    if (const auto number = ToNumber<int>(text_)) return *number;
    Fail("expected a whole number");
}

bool Data::Bool() const {
    if (text_ != "true" && text_ != "false") Fail("expected true or false");
    return text_ == "true";
}

std::span<const Data> Data::Items() const {
    if (!IsList() && !IsNothing()) Fail("expected a list");
    return children_;
}

std::span<const Data> Data::Members() const {
    if (!IsMap() && !IsNothing()) Fail("expected keys and values");
    return children_;
}

Data Data::KeyData() const {
    Data key;
    key.kind_ = Kind::Scalar;
    key.line_ = line_;
    key.file_ = file_;
    key.text_ = key_;
    return key;
}

const Data* Data::Find(std::string_view key) const {
    const auto members = Members();
    // A linear search in written order. The pointer returned leads into children_, so it lasts no
    // longer than this value's children do.
    const auto found = std::ranges::find(members, key, &Data::key_);
    return found == members.end() ? nullptr : &*found;
}

const Data& Data::operator[](std::string_view key) const {
    if (const Data* member = Find(key)) return *member;
    Fail(fmt::format("'{}' is missing", key));
}

std::span<const Data> Data::ItemsOf(std::string_view key) const {
    const Data* list = Find(key);
    return list ? list->Items() : std::span<const Data>();
}

std::span<const Data> Data::MembersOf(std::string_view key) const {
    const Data* map = Find(key);
    return map ? map->Members() : std::span<const Data>();
}

void Data::AllowOnly(std::initializer_list<std::string_view> keys) const {
    for (const Data& member : Members()) {
        if (std::ranges::find(keys, member.key_) == keys.end()) {
            member.Fail(fmt::format("unknown key '{}'; expected one of: {}", member.key_, fmt::join(keys, ", ")));
        }
    }
}

void Data::Fail(std::string_view message) const {
    // Gives texts such as "menu.yaml:12: expected a number". A Data that was made without a file
    // has an empty name before the first colon.
    throw ContentError(fmt::format("{}:{}: {}", file_ ? *file_ : "", line_, message));
}

}  // namespace topsy
