#pragma once
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What an engine option takes after its name.
enum class OptionValue {
    None,   // a switch
    Text,   // any text: a file, a folder, an id
    Count,  // a whole number, 0 or more
    Size,   // WxH, whole pixels above 0
    Area,   // X,Y,W,H, whole pixels, none below 0
    Choice, // one of the words of the value name, "a|b|c"
};

struct CommandLineOption {
    std::string_view name;  // without the leading "--"
    OptionValue value;
    std::string_view valueName;  // shown in the usage text: "N", "DIR"
    std::string_view help;
};

// A command line the executable cannot run with. what() is the problem
// followed by the usage text, ready to print.
class CommandLineError : public std::runtime_error {
public:
    explicit CommandLineError(const std::string& problem);
    const std::string& Problem() const { return problem_; }

private:
    std::string problem_;
};

// The quillmarsh command line. Options with two dashes are the engine's and
// come from one table; every other argument passes through, in order, as the
// game's own start-up arguments (one-dash pairs such as "-mode" "d").
class CommandLine {
public:
    // The largest --size side: a screen is drawn in memory at its full size.
    static constexpr int MaxScreenSide = 8192;

    static std::span<const CommandLineOption> Options();
    static std::string Usage();

    // `argv[0]` is the program. Throws CommandLineError.
    static CommandLine Parse(int argc, const char* const* argv);
    // The arguments after the program.
    static CommandLine Parse(const std::vector<std::string>& arguments);

    // Whether the option was given. A name outside the table is a
    // programming error (std::logic_error), as is asking for the wrong kind.
    bool Has(std::string_view name) const;
    std::optional<std::string> Text(std::string_view name) const;
    std::optional<int> Count(std::string_view name) const;
    std::optional<std::string> Choice(std::string_view name) const;
    std::optional<Vector2Int> Size(std::string_view name) const;
    std::optional<Rect> Area(std::string_view name) const;
    bool HelpRequested() const { return Has("help"); }

    // The screen: --size, else the 1080 x 2135 design size.
    Vector2Int ScreenSize() const;
    // --safe-area (pixels from the bottom-left, y up, as the engine's
    // screen reports it), else the whole screen. An area reaching outside
    // the screen throws CommandLineError.
    Rect SafeArea() const;

    const std::vector<std::string>& GameArguments() const { return gameArguments_; }

    // Hands --app-id, --data-dir and the game's arguments to AppInfo.
    void ApplyToAppInfo() const;

private:
    const std::string* Raw(std::string_view name, OptionValue kind) const;
    std::map<std::string, std::string, std::less<>> given_;  // option name to its raw value
    std::vector<std::string> gameArguments_;
};

}  // namespace engine
