// The input script parser of --script.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // The result is dropped: a std::exception means refused text, and only a crash or another
        // throw fails the run.
        engine::InputScript::Parse(text, "fuzz.script");
    } catch (const std::exception&) {
    }
    return 0;
}
