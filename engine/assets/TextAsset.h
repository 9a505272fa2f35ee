#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// A file's contents as they stand: configuration tables, level files, texts.
class TextAsset {
public:
    TextAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {}

    // The file's name without its extension.
    const std::string& Name() const { return name_; }
    const std::string& Text() const { return text_; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(text_.data()), text_.size()};
    }

private:
    std::string name_;
    std::string text_;
};

}  // namespace engine
