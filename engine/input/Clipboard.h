#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The system clipboard's text. A window connects the platform's clipboard;
// without one (headless runs, tests) the text is kept in this process, so
// a copy and a paste still meet.
class Clipboard {
public:
    static std::string GetText();
    static void SetText(std::string_view text);

    struct Backend {
        std::function<std::string()> get;
        std::function<void(const std::string&)> set;
    };
    // An empty backend goes back to the in-process text.
    static void Connect(Backend backend);
    static void Disconnect();
};

}  // namespace engine
