// libFuzzer entry point: any answer of the remote-configuration server must be taken apart into
// key -> value text or refused, and every value must read into its record leniently: never a
// crash, a hang or an exception, and a refused value leaves its record as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "game/services/RecordJson.hpp"
#include "game/services/RemoteConfigBackend.hpp"
#include "game/services/RemoteRecords.hpp"

namespace {

using namespace ef::game;

template <typename R>
void ReadInto(const std::string& text) {
    R record;
    const std::string before = RecordJson::WriteText(record);
    std::vector<RecordProblem> problems;
    if (!RecordJson::Parse(text, record, problems) && RecordJson::WriteText(record) != before)
        std::abort();
    // Whatever was read writes out and reads back the same.
    R again;
    std::vector<RecordProblem> none;
    if (!RecordJson::Parse(RecordJson::WriteText(record), again, none) || !none.empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (ef::log::SetConsoleEnabled(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    RemoteValues values;
    std::string error;
    std::vector<std::string> skipped;
    if (!RemoteConfigBackend::ParseDocument(text, values, error, skipped)) {
        if (error.empty()) std::abort();
        // The text may also be a single record's value.
        ReadInto<AppInfo>(text);
        ReadInto<SpinConfig>(text);
        return 0;
    }
    for (const auto& [key, value] : values) {
        ReadInto<AppInfo>(value);
        ReadInto<BannerConfig>(value);
        ReadInto<GameRemote>(value);
        ReadInto<SkinShopRemote>(value);
        ReadInto<LevelRemote>(value);
        ReadInto<ShowTutorialABTest>(value);
        ReadInto<ShowPopupTest>(value);
        ReadInto<RewardInterstitialControl>(value);
        ReadInto<TestDeviceConfig>(value);
        ReadInto<SpinConfig>(value);
    }
    return 0;
}
