/*
 * Splits the words after the program's name into engine options and game arguments. Parse looks up
 * each "--" word in the option table, checks its value by the option's kind and stores the raw
 * text; the typed getters fetch that text through Raw and convert it again on request. A user's
 * mistake throws CommandLineError, whose usage text is built from the same table, while a wrong
 * name or kind in calling code throws std::logic_error. Nothing outside the object changes until
 * ApplyToAppInfo is called.
 */
#include "engine/core/CommandLine.h"

#include <algorithm>

#include "engine/core/AppInfo.h"
#include "engine/core/Number.h"
#include "engine/core/Utf8.h"

namespace engine {

namespace {

static_assert(CommandLine::MaxScreenSide == 8192, "the --size message below names the limit");

// A later option is one more row here.
constexpr CommandLineOption kOptions[] = {
    {"headless", OptionValue::None, "", "draw off-screen on a manual clock, 1/60 s a frame"},
    {"frames", OptionValue::Count, "N", "run N frames, then quit"},
    {"data-dir", OptionValue::Text, "DIR", "keep saves and preferences in DIR"},
    {"screenshot", OptionValue::Text, "FILE", "save the last frame as a picture in FILE"},
    {"size", OptionValue::Size, "WxH", "screen size in pixels"},
    {"safe-area", OptionValue::Area, "X,Y,W,H", "the screen's safe area in pixels, from the bottom-left"},
    {"app-id", OptionValue::Text, "ID", "the application identifier"},
    {"script", OptionValue::Text, "FILE", "play the input script in FILE"},
    {"seed", OptionValue::Count, "N", "start the game's shared random numbers from N, so a run can be played again as it went"},
    {"renderer", OptionValue::Choice, "software|gpu|auto", "how a window draws: the software rasteriser, the GPU, or the GPU when there is one (the default)"},
    {"help", OptionValue::None, "", "show this text"},
};

// Matches the whole name, case included, so "--size=10x10" is unknown: the value has to be the
// next word. The pointer refers to the constant table and stays valid for the program's life; null
// means no such option.
const CommandLineOption* Find(std::string_view name) {
    for (const auto& o : kOptions) {
        if (o.name == name) return &o;
    }
    return nullptr;
}

// Negative numbers are not filtered here; the callers that need 0 or more test for it themselves.
std::optional<int> WholeNumber(std::string_view text) {
    int v = 0;
    if (!TryParseInt(text, v)) return std::nullopt;
    return v;
}

// Whole numbers 0 or more, split at `separator`; nullopt unless exactly `count`.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator, std::size_t count) {
    auto parts = Utf8::Split(text, separator);
    if (parts.size() != count) return std::nullopt;
    std::vector<int> out;
    for (const auto& part : parts) {
        auto v = WholeNumber(part);
        if (!v || *v < 0) return std::nullopt;
        out.push_back(*v);
    }
    return out;
}

// Numbers lets 0 through, so a zero side is refused here: "0x100" gives nullopt. The limit itself
// is allowed: 8192x1 passes, 8193x1 does not.
std::optional<Vector2Int> SizeOf(std::string_view text) {
    auto n = Numbers(text, 'x', 2);
    if (!n || (*n)[0] == 0 || (*n)[1] == 0) return std::nullopt;
    if ((*n)[0] > CommandLine::MaxScreenSide || (*n)[1] > CommandLine::MaxScreenSide) return std::nullopt;
    return Vector2Int{(*n)[0], (*n)[1]};
}

// Checks only the form and the sign. An area larger than the screen passes here, because the
// screen size may come from a later option; SafeArea compares the two.
std::optional<Rect> AreaOf(std::string_view text) {
    auto n = Numbers(text, ',', 4);
    if (!n) return std::nullopt;
    return Rect(static_cast<float>((*n)[0]), static_cast<float>((*n)[1]), static_cast<float>((*n)[2]),
                static_cast<float>((*n)[3]));
}

// Empty when `value` suits the option, else what it expects.
std::string_view Expectation(OptionValue kind, std::string_view value, std::string_view choices) {
    switch (kind) {
        case OptionValue::Choice: {
            // For a Choice the table's value name doubles as the list of accepted words, so the
            // usage text and this check cannot drift apart.
            for (const auto& word : Utf8::Split(choices, '|')) {
                if (word == value) return {};
            }
            return choices;
        }
        case OptionValue::None:
        case OptionValue::Text: return {};
        case OptionValue::Count: {
            auto v = WholeNumber(value);
            return v && *v >= 0 ? std::string_view{} : "a whole number, 0 or more";
        }
        case OptionValue::Size:
            return SizeOf(value) ? std::string_view{}
                                 : "WxH in whole pixels from 1 to 8192 a side, such as 1080x2135";
        case OptionValue::Area: return AreaOf(value) ? std::string_view{} : "X,Y,W,H in whole pixels, such as 0,0,1080,2135";
    }
    // Every kind returns inside the switch; this line serves only a value outside the enum.
    return {};
}

}  // namespace

// The message for printing includes the usage text, while problem_ keeps the bare sentence.
CommandLineError::CommandLineError(const std::string& problem)
    : std::runtime_error(problem + "\n\n" + CommandLine::Usage()), problem_(problem) {}

std::span<const CommandLineOption> CommandLine::Options() { return kOptions; }

std::string CommandLine::Usage() {
    // Two passes: the first builds each option's left column and finds the widest, the second pads
    // to it so that the help texts line up.
    std::vector<std::string> heads;
    std::size_t width = 0;
    for (const auto& o : kOptions) {
        // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict)
        // about a literal plus a string here.
        std::string head = "--";
        head += o.name;
        if (o.value != OptionValue::None) {
            head += ' ';
            head += o.valueName;
        }
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    std::string out = "Usage: quillmarsh [options] [game arguments]\n\nOptions:\n";
    for (std::size_t i = 0; i < heads.size(); ++i) {
        // The widest head, "--renderer software|gpu|auto", has 28 characters and gets 3 spaces;
        // "--help" has 6 and gets 28 - 6 + 3 = 25. Both lists are in table order, so one index
        // serves both.
        out += "  " + heads[i] + std::string(width - heads[i].size() + 3, ' ') + std::string(kOptions[i].help) + "\n";
    }
    out += "\nEvery other argument passes to the game in order, such as the pair -mode d.\n";
    return out;
}

CommandLine CommandLine::Parse(int argc, const char* const* argv) {
    std::vector<std::string> arguments;
    // Starts at 1 to skip the program's name; with no further words the list is empty and no
    // option counts as given.
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return Parse(arguments);
}

CommandLine CommandLine::Parse(const std::vector<std::string>& arguments) {
    CommandLine out;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& word = arguments[i];
        // Game arguments pass one word at a time, without pairing: "-mode" and "d" are two
        // separate entries.
        if (word.rfind("--", 0) != 0) {
            out.gameArguments_.push_back(word);
            continue;
        }
        const CommandLineOption* option = Find(std::string_view(word).substr(2));
        if (option == nullptr) throw CommandLineError("Unknown option '" + word + "'.");
        std::string value;
        // A switch takes no value, so in "--headless 5" the 5 goes on to the game.
        if (option->value != OptionValue::None) {
            // An option's value never starts with "--": that is the next option.
            if (i + 1 >= arguments.size() || arguments[i + 1].rfind("--", 0) == 0) {
                throw CommandLineError("Option '" + word + "' needs a value: " + std::string(option->valueName) + ".");
            }
            // Advancing i consumes the value, which would otherwise be read again as a game
            // argument. The reference `word` still names the option for the messages below.
            value = arguments[++i];
            // Expectation accepts any text for this kind, so an empty one has to be caught here.
            if (value.empty() && option->value == OptionValue::Text) {
                throw CommandLineError("Option '" + word + "' needs " + std::string(option->valueName) +
                                       ", not an empty value.");
            }
            auto expected = Expectation(option->value, value, option->valueName);
            if (!expected.empty()) {
                throw CommandLineError("Option '" + word + "' expects " + std::string(expected) + ", not '" + value +
                                       "'.");
            }
        }
        out.given_.insert_or_assign(std::string(option->name), std::move(value));  // a repeated option: the last wins
    }
    return out;
}

// Returns null when the option was not given, else a pointer into given_ that lives no longer than
// this object. The kind must match because each getter converts with the same function Parse
// checked with; a nullopt from a getter therefore means "not given", not "malformed".
const std::string* CommandLine::Raw(std::string_view name, OptionValue kind) const {
    const CommandLineOption* option = Find(name);
    if (option == nullptr) throw std::logic_error("No command-line option '--" + std::string(name) + "'");
    if (option->value != kind) throw std::logic_error("Option '--" + std::string(name) + "' is of another kind");
    auto it = given_.find(name);
    return it == given_.end() ? nullptr : &it->second;
}

// Works for options of every kind. The table is consulted first, so a misspelt name throws instead
// of reading as "not given".
bool CommandLine::Has(std::string_view name) const {
    if (Find(name) == nullptr) throw std::logic_error("No command-line option '--" + std::string(name) + "'");
    return given_.contains(name);
}

std::optional<std::string> CommandLine::Text(std::string_view name) const {
    auto* raw = Raw(name, OptionValue::Text);
    return raw ? std::optional(*raw) : std::nullopt;
}

// The default named in the help text is not filled in here: without the option the caller gets
// nullopt and must choose.
std::optional<std::string> CommandLine::Choice(std::string_view name) const {
    auto* raw = Raw(name, OptionValue::Choice);
    return raw ? std::optional(*raw) : std::nullopt;
}

std::optional<int> CommandLine::Count(std::string_view name) const {
    auto* raw = Raw(name, OptionValue::Count);
    return raw ? WholeNumber(*raw) : std::nullopt;
}

std::optional<Vector2Int> CommandLine::Size(std::string_view name) const {
    auto* raw = Raw(name, OptionValue::Size);
    return raw ? SizeOf(*raw) : std::nullopt;
}

std::optional<Rect> CommandLine::Area(std::string_view name) const {
    auto* raw = Raw(name, OptionValue::Area);
    return raw ? AreaOf(*raw) : std::nullopt;
}

Vector2Int CommandLine::ScreenSize() const { return Size("size").value_or(Vector2Int{1080, 2135}); }

Rect CommandLine::SafeArea() const {
    Vector2Int screen = ScreenSize();
    Rect whole(0, 0, static_cast<float>(screen.x), static_cast<float>(screen.y));
    auto area = Area("safe-area");
    if (!area) return whole;
    // Only the far edges need a test, since AreaOf has refused negative numbers. On a 1080x2135
    // screen "0,100,1080,2000" ends at height 2100 and passes; "0,200,1080,2000" ends at 2200 and
    // throws.
    if (area->xMax() > whole.width || area->yMax() > whole.height) {
        throw CommandLineError("Option '--safe-area' " + *Raw("safe-area", OptionValue::Area) + " reaches outside the " +
                               std::to_string(screen.x) + "x" + std::to_string(screen.y) + " screen.");
    }
    return *area;
}

// An option that was not given leaves AppInfo's value alone, but the game arguments are replaced
// even by an empty list. A relative data folder is resolved against the working folder at the time
// of this call.
void CommandLine::ApplyToAppInfo() const {
    if (auto id = Text("app-id")) AppInfo::SetIdentifier(*id);
    if (auto dir = Text("data-dir")) AppInfo::SetPersistentDataPath(*dir);
    AppInfo::SetStartupArguments(gameArguments_);
}

}  // namespace engine
