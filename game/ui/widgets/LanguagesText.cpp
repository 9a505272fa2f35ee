/*
 * Finds a description by LanguageID and puts it on the Text of the same object; when none is found
 * the label keeps what it had.
 */
#include "game/ui/widgets/LanguagesText.h"

#include "engine/core/Debug.h"
#include "engine/core/Format.h"
#include "engine/ui/Text.h"
#include "game/data/config/ConfigTables.h"

std::optional<std::string> LanguagesText::LookUp() const {
    const auto& strings = GameFramework::Config::ConfigTables::Instance().StringTableDict();
    // An empty table returns without an error line, since every id would be missing from it.
    if (strings.empty()) return std::nullopt;  // not loaded yet
    auto it = strings.find(LanguageID);
    if (it == strings.end()) {
        engine::Debug::LogError(engine::Format("StringTableDict字典中没有 id == {0} 的键值对", LanguageID));
        return std::nullopt;
    }
    return it->second.description;
}

void LanguagesText::Show(const std::string& text) {
    if (auto* label = GetComponent<engine::Text>()) label->SetText(text);
}

void LanguagesText::Awake() {
    if (auto text = LookUp()) Show(*text);
}
