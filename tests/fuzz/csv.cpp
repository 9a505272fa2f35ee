// The configuration tables: every row type read from the same text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "game/data/config/ConfigCsvReader.h"
#include "game/data/config/ConfigRows.h"

using namespace GameFramework::Config;

namespace {

// The rows read are dropped, since only the reading is under test. Text refused with a
// std::exception counts as handled; a throw of another type escapes and ends the run.
template <class Row>
void ReadAs(std::string_view text) {
    try {
        ConfigCsvReader::ReadConfig<Row>(text);
    } catch (const std::exception&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // Each call catches its own exceptions, so a row type that refuses the text does not keep the
    // later ones from it.
    ReadAs<BgSetRow>(text);
    ReadAs<ColorSequenceRow>(text);
    ReadAs<ColorSetRow>(text);
    ReadAs<DailyQuoteLevelRow>(text);
    ReadAs<DailyTaskRow>(text);
    ReadAs<ItemUnlockSequenceRow>(text);
    ReadAs<LoadingQuoteRow>(text);
    ReadAs<MainLevelAndroid>(text);
    ReadAs<MainLevelIOS>(text);
    ReadAs<NotificationDataRow>(text);
    ReadAs<PromptAreaSetRow>(text);
    ReadAs<TravelItemsRow>(text);
    ReadAs<WordBrainRow>(text);

    return 0;
}
