// Services benchmarks:
//   BM_AnalyticsEnqueueDurable  analytics events written to the durable queue (WAL, full sync,
//                               one committed transaction each), events per second.
//   BM_RemoteConfigParseDefaults the full default remote document (every key of the facade with
//                               the shipped default copies) parsed from the server's answer into
//                               its ten records, as the facade does after a fetch.
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "game/services/AnalyticsQueue.hpp"
#include "game/services/RecordJson.hpp"
#include "game/services/RemoteConfigBackend.hpp"
#include "game/services/RemoteRecords.hpp"

namespace {

using namespace ef::game;

// Each pass enqueues one event on a real database file in a fresh temporary directory, so the cost
// of reaching the disk is included.
void BM_AnalyticsEnqueueDurable(benchmark::State& state) {
    // mkdtemp overwrites the six X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/ef_bench_analytics_XXXXXX";
    const std::filesystem::path dir = mkdtemp(pattern);
    {
        // The inner block ends the queue's life before the directory that holds its database is
        // removed.
        auto queue = AnalyticsQueue::Open(dir / "analytics.db");
        if (!queue) {
            state.SkipWithError(queue.error().c_str());
            return;
        }
        const std::vector<AnalyticsParameter> params{{"Completed", std::string("Revive")}};
        int64_t n = 0;
        for (auto _ : state) {
            // The counter rises before each call, so events carry 1, 2, 3 and so on, while the
            // parameters are built once outside the loop and reused.
            if (!(*queue)->Enqueue(AnalyticsKind::Event, "RewardVideoAd", params, ++n,
                                   "0123456789abcdef"))
                state.SkipWithError("enqueue failed");
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
// Waiting for the disk uses little processor time, so the rate is taken from the wall clock.
BENCHMARK(BM_AnalyticsEnqueueDurable)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

// The answer a server gives when it serves the shipped defaults: key -> record JSON text.
std::string DefaultDocument() {
    std::ifstream in(ef::paths::Content("config/remote_defaults.json"));
    std::stringstream text;
    text << in.rdbuf();
    const nlohmann::json d = nlohmann::json::parse(text.str());
    // The record is taken by value: each call passes an empty one whose type selects how the JSON
    // is read and written back. A name absent from the defaults file makes at() throw.
    auto record = [&](const char* name, auto r) {
        RecordJson::Read(d.at(name), r);
        return RecordJson::WriteText(r);
    };
    // A braced list of pairs that each start with a string becomes a JSON object. The values are
    // themselves JSON text, so they are parsed a second time, in Into(). The keys must match those
    // the benchmark looks up.
    const nlohmann::json doc{
        {"apiInfor_android", record("AndroidApiInfor", AppInfo{})},
        {"Using_Banner_Android", record("bannerConfigDF", BannerConfig{})},
        {"game_remote", record("gameRemoteDF", GameRemote{})},
        {"new_shop_remote", record("skinShopRemoteDF", SkinShopRemote{})},
        {"level_remote2", record("levelRemoteDF", LevelRemote{})},
        {"show_toturial_ABTesting", record("showToturialABTestDF", ShowTutorialABTest{})},
        {"show_popup", record("showPopupTestDF", ShowPopupTest{})},
        {"rewardinter_control", record("rewardInterControlDF", RewardInterstitialControl{})},
        {"brivad_testdevice", record("testDeviceConfigDF", TestDeviceConfig{})},
        {"spin_remote", record("spinDf", SpinConfig{})}};
    return doc.dump();
}

// Parses into a fresh record and moves it out only on success, so a failed parse leaves the
// previous contents of out as they were. The problems found are dropped.
template <typename R>
void Into(const RemoteValues& values, const char* key, R& out) {
    std::vector<RecordProblem> problems;
    R fresh;
    if (RecordJson::Parse(values.at(key), fresh, problems)) out = std::move(fresh);
}

// The document is built once, outside the timing. Each pass first splits it into texts by key,
// then parses each text into its record; the records outlive the passes, while the values and
// error lists start empty every time.
void BM_RemoteConfigParseDefaults(benchmark::State& state) {
    const std::string document = DefaultDocument();
    AppInfo api;
    BannerConfig banner;
    GameRemote game;
    SkinShopRemote shop;
    LevelRemote level;
    ShowTutorialABTest tutorial;
    ShowPopupTest popup;
    RewardInterstitialControl inter;
    TestDeviceConfig devices;
    SpinConfig spin;
    for (auto _ : state) {
        RemoteValues values;
        std::string error;
        std::vector<std::string> skipped;
        if (!RemoteConfigBackend::ParseDocument(document, values, error, skipped))
            state.SkipWithError(error.c_str());
        Into(values, "apiInfor_android", api);
        Into(values, "Using_Banner_Android", banner);
        Into(values, "game_remote", game);
        Into(values, "new_shop_remote", shop);
        Into(values, "level_remote2", level);
        Into(values, "show_toturial_ABTesting", tutorial);
        Into(values, "show_popup", popup);
        Into(values, "rewardinter_control", inter);
        Into(values, "brivad_testdevice", devices);
        Into(values, "spin_remote", spin);
        // Marks the result as used, so the compiler cannot discard the work that led to it.
        benchmark::DoNotOptimize(spin.Reward.data());
    }
    // Passes times document size gives the bytes for the throughput figure: 100 passes over 2,000
    // bytes would count as 200,000.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(document.size()));
    state.counters["document_bytes"] = static_cast<double>(document.size());
}
BENCHMARK(BM_RemoteConfigParseDefaults)->Unit(benchmark::kMicrosecond);

}  // namespace

// Logging is switched off before any benchmark runs, so console output does not enter the timings.
int main(int argc, char** argv) {
    ef::log::SetConsoleEnabled(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
