#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/File.h"
#include "engine/core/Json.h"

// The one way to read JSON and CBOR that come from outside the program
// (files in the data folder, assets, replies): bounded in nesting and in
// size. nlohmann's own readers recurse per level (the CBOR reader while
// parsing, every reader when a tree is copied or written), so a file of a
// few hundred kilobytes of "[[[[..." overflows the stack; nothing the game
// reads nests anywhere near this deep, nor comes near the size bound.

namespace engine {

inline constexpr std::size_t kMaxJsonDepth = 64;
inline constexpr std::size_t kMaxJsonBytes = std::size_t{16} << 20;

namespace json_detail {

// Builds the tree as nlohmann's own DOM parser does, refusing a container
// that would open deeper than the limit before its contents are read.
template <typename J>
class BoundedDomBuilder final : public nlohmann::json_sax<J> {
public:
    using Integer = typename J::number_integer_t;
    using Unsigned = typename J::number_unsigned_t;
    using Float = typename J::number_float_t;
    using String = typename J::string_t;
    using Binary = typename J::binary_t;

    BoundedDomBuilder(J& root, std::size_t maxDepth) : root_(root), maxDepth_(maxDepth) {}

    bool null() override { return Put(J(nullptr)); }
    bool boolean(bool v) override { return Put(J(v)); }
    bool number_integer(Integer v) override { return Put(J(v)); }
    bool number_unsigned(Unsigned v) override { return Put(J(v)); }
    bool number_float(Float v, const String&) override { return Put(J(v)); }
    bool string(String& v) override { return Put(J(std::move(v))); }
    bool binary(Binary& v) override { return Put(J::binary(std::move(v))); }
    bool start_object(std::size_t) override { return Open(J::object()); }
    bool key(String& name) override {
        element_ = &(*stack_.back())[name];  // a repeated key: the last wins, as nlohmann reads it
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(J::array()); }
    bool end_array() override { return Close(); }

    // Rethrows the reader's error as its own type, as nlohmann's DOM parser does.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
        switch (ex.id / 100) {
            case 1: throw static_cast<const typename J::parse_error&>(ex);
            case 2: throw static_cast<const typename J::invalid_iterator&>(ex);
            case 3: throw static_cast<const typename J::type_error&>(ex);
            case 4: throw static_cast<const typename J::out_of_range&>(ex);
            default: throw static_cast<const typename J::other_error&>(ex);
        }
    }

private:
    // Where the next value goes; the tree's own storage never moves under a
    // pointer kept here, since a container only grows at its end after its
    // last child is closed.
    J* Place(J&& value) {
        if (stack_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        J& parent = *stack_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *element_ = std::move(value);
        return element_;
    }
    bool Put(J&& value) {
        Place(std::move(value));
        return true;
    }
    bool Open(J&& container) {
        if (stack_.size() >= maxDepth_) {
            throw JsonError({}, "nesting deeper than " + std::to_string(maxDepth_) + " levels");
        }
        stack_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        stack_.pop_back();
        return true;
    }

    J& root_;
    std::size_t maxDepth_;
    std::vector<J*> stack_;
    J* element_ = nullptr;
};

inline void CheckJsonSize(std::size_t size) {
    if (size > kMaxJsonBytes) throw JsonError({}, "larger than " + std::to_string(kMaxJsonBytes) + " bytes");
}

}  // namespace json_detail

// The tree of JSON text. Throws nlohmann's parse_error for text that is not
// JSON, and JsonError when containers nest deeper than `maxDepth` or the
// text is longer than kMaxJsonBytes.
template <typename J = nlohmann::json>
J ParseJson(std::string_view text, std::size_t maxDepth = kMaxJsonDepth) {
    json_detail::CheckJsonSize(text.size());
    J out;
    json_detail::BoundedDomBuilder<J> builder(out, maxDepth);
    J::sax_parse(text, &builder);
    return out;
}

// The tree of a CBOR document that fills all of `bytes`; errors as ParseJson.
template <typename J = nlohmann::ordered_json>
J ParseCbor(std::span<const std::uint8_t> bytes, std::size_t maxDepth = kMaxJsonDepth) {
    json_detail::CheckJsonSize(bytes.size());
    J out;
    json_detail::BoundedDomBuilder<J> builder(out, maxDepth);
    J::sax_parse(bytes.begin(), bytes.end(), &builder, nlohmann::json::input_format_t::cbor);
    return out;
}

// The tree of the JSON file at `path`. Every failure (a missing or
// unreadable file, text that is not JSON, nesting or size past the bounds)
// throws FileError, whose message names the file; a file past the size
// bound is never read whole.
template <typename J = nlohmann::json>
J ReadJsonFile(const std::filesystem::path& path) {
    std::string text = File::ReadAllText(path, kMaxJsonBytes);
    try {
        return ParseJson<J>(text);
    } catch (const std::exception& e) {
        throw FileError("'" + path.string() + "': " + e.what(), path);
    }
}

}  // namespace engine
