/*
 * Shows a string-table entry with its arguments filled in, falling back to the raw entry when
 * there are no arguments or formatting throws.
 */
#include "game/ui/widgets/LanguagesFormatText.h"

#include <exception>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/Format.h"

void LanguagesFormatText::Awake() {
    auto text = LookUp();
    if (!text) return;
    if (FormatArgs.empty()) {
        Show(*text);
        return;
    }
    try {
        std::vector<engine::detail::FormatArg> args;
        args.reserve(FormatArgs.size());
        // Each argument points into the FormatArgs member, so that list must not change until the
        // formatting call has returned.
        for (const auto& a : FormatArgs) args.push_back({&a, &engine::detail::FormatOne<std::string>});
        Show(engine::detail::FormatArgs(*text, std::span<const engine::detail::FormatArg>(args)));
    } catch (const std::exception& e) {
        engine::Debug::LogError(engine::Format("LanguagesFormat failed for text ID {0}: {1}", LanguageID, std::string(e.what())));
        Show(*text);
    }
}
