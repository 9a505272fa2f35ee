// Save files: the header, checksum and payload decoder, and each record
// read from what it decodes. The first byte chooses whether the input is a
// whole file or a payload given a correct header, so that mutations reach
// the payload's reader past the checksum.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/data/records/ActivitySaveData.h"
#include "game/data/records/BiReportData.h"
#include "game/data/records/ClassicLevelData.h"
#include "game/data/records/DailyChallengeData.h"
#include "game/data/records/DailyChallengeLevelData.h"
#include "game/data/records/GuideSaveData.h"
#include "game/data/saves/SaveSerializer.h"
#include "game/data/records/SettingData.h"
#include "game/data/records/UserData.h"

namespace {

std::vector<std::uint8_t> WithHeader(const std::uint8_t* payload, std::size_t size) {
    std::vector<std::uint8_t> out{'Q', 'M', 'S', 'V', 1, 0, 0, 0};
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    put32(static_cast<std::uint32_t>(size));
    put32(SaveSerializer::Crc32(payload, size));
    out.insert(out.end(), payload, payload + size);
    return out;
}

template <class Record>
void ReadAs(const std::vector<std::uint8_t>& file) {
    Record record;
    try {
        SaveTree tree = SaveSerializer::Decode(file, record.Key());
        if (tree.is_null()) return;
        ReadSaveValue(tree, record);
        // A record that read writes and reads back.
        Record again;
        ReadSaveValue(SaveSerializer::Decode(SaveSerializer::Encode(record.Key(), WriteSaveValue(record)), record.Key()),
                      again);
    } catch (const SaveFormatError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::uint8_t> file = data[0] & 1 ? WithHeader(data + 1, size - 1)
                                                 : std::vector<std::uint8_t>(data + 1, data + size);
    ReadAs<UserData>(file);
    ReadAs<SettingData>(file);
    ReadAs<ClassicLevelData>(file);
    ReadAs<DailyChallengeData>(file);
    ReadAs<DailyChallengeLevelData>(file);
    ReadAs<GuideSaveData>(file);
    ReadAs<BiReportData>(file);
    ReadAs<ActivitySaveData>(file);
    return 0;
}
