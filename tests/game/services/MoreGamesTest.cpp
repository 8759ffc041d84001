// The other games: the remote list checked as outside input, the games shown, the full-screen
// promotion once per run and never on the first launch, and the start gate by region.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/platform/Paths.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/ui/Image.hpp"
#include "game/GameCoreServices.hpp"
#include "game/services/MoreGamesFullScreenPromo.hpp"
#include "game/services/MoreGamesIconSlot.hpp"
#include "game/services/MoreGamesManager.hpp"
#include "game/services/PromoManager.hpp"
#include "game/services/PromoPlayer.hpp"
#include "game/services/RegionGate.hpp"
#include "game/services/ServicesConfig.hpp"
#include "tests/support/GameFixture.hpp"
#include "tests/support/LocalServer.hpp"
#include "tests/support/LocaleEnvironment.hpp"
#include "tests/support/TestFacade.hpp"

namespace ef::game::test {
namespace {

// Pictures may come from img.test alone, and a list may have at most 2000 bytes. The cap is kept
// this low so that one long icon address is enough to go over it.
ServicesConfig WithImageHost() {
    ServicesConfig c = TestConfig();
    c.moreGamesImageHosts = {"img.test"};
    c.moreGamesMaxListBytes = 2000;
    return c;
}

// The doubled braces are fmt's way to write a single one. The name is used twice, as the title and
// in the package: "a" becomes the package com.a, which the installed checks below rely on. Nothing
// is escaped, so a name or link must not contain quotes or backslashes.
std::string Game(const std::string& name, const std::string& icon, const std::string& full = "",
                 bool feature = false) {
    return fmt::format(
        R"({{"GameName":"{}","IconLink":"{}","GameLink":"https://store.test/store/apps/details?id=com.{}","FullLink":"{}","Feature":{}}})",
        name, icon, name, full, feature ? "true" : "false");
}

// Writes a comma before every game but the first. No games at all gives {"Moregames":[]}, which is
// a valid empty list.
std::string List(std::initializer_list<std::string> games) {
    std::string out = R"({"Moregames":[)";
    bool first = true;
    for (const std::string& g : games) {
        out += (first ? "" : ",") + g;
        first = false;
    }
    return out + "]}";
}

TEST(MoreGamesList, HostileAnswersAreRefusedOrTheirGamesSkipped) {
    const ServicesConfig c = WithImageHost();
    struct Case {
        std::string text;
        bool refused;
        size_t kept;
    };
    // Two outcomes are kept apart: the whole answer is refused, or it is read and single games are
    // dropped. "[1,2,3]" is valid JSON but no object, so it is refused, while a "Moregames" of the
    // wrong type is read as a list without games. An empty icon is allowed, but a bad icon or full
    // picture address drops its game.
    for (const Case& k : std::vector<Case>{
             {List({Game("a", "https://img.test/a.png"), Game("b", "")}), false, 2},
             {"not json", true, 0},
             {"[1,2,3]", true, 0},
             {List({Game("a", std::string(2100, 'x'))}), true, 0},  // over the size cap
             {List({Game("a", "https://evil.test/a.png"), Game("b", "https://img.test/b.png")}),
              false, 1},
             {List({Game("a", "http://img.test/a.png")}), false, 0},  // plain http
             {List({Game("a", "https://img.test/a.png", "https://img.test.evil.test/f.png")}),
              false, 0},
             {R"({"Moregames":"none"})", false, 0},
         }) {
        SCOPED_TRACE(k.text.substr(0, 80));
        std::vector<std::string> skipped;
        auto list = MoreGamesManager::ParseList(k.text, c, &skipped);
        // ParseList answers with an empty optional when it refuses the text, so an accepted list
        // with no games still counts as an answer.
        EXPECT_EQ(!list, k.refused);
        EXPECT_EQ(list ? list->Moregames.size() : 0u, k.kept);
    }
}

TEST(MoreGamesList, InstalledGamesAreLeftOutUnlessAllAreAndTheFeaturedOneIsTakenOut) {
    ServicesConfig::Install(WithImageHost());  // the store host the packages are read against
    auto list = MoreGamesManager::ParseList(
        List({Game("a", ""), Game("b", "", "https://img.test/b.png"), Game("c", "", "", true)}),
        WithImageHost());
    ASSERT_TRUE(list);
    const auto& games = list->Moregames;
    // The function passed in tells whether a package is installed. With none installed, c is
    // featured because of its Feature flag and is taken out, which leaves a and b as usable.
    auto none = MoreGamesManager::Choose(games, [](const std::string&) { return false; });
    ASSERT_TRUE(none.featured);
    EXPECT_EQ(none.featured->GameName, "c");
    EXPECT_EQ(none.usable.size(), 2u);
    // All installed: all are shown; the featured one is then the first with a picture.
    auto all =
        MoreGamesManager::Choose({games[0], games[1]}, [](const std::string&) { return true; });
    // Neither a nor b has the Feature flag, so b is chosen for its full picture and a is the one
    // left over.
    ASSERT_TRUE(all.featured);
    EXPECT_EQ(all.featured->GameName, "b");
    ASSERT_EQ(all.usable.size(), 1u);
    // Here a is left out as installed and c is taken out as featured, so only b remains.
    auto some = MoreGamesManager::Choose(
        games, [](const std::string& package) { return package == "com.a"; });
    EXPECT_EQ(some.usable.size(), 1u);
    EXPECT_EQ(some.usable[0].GameName, "b");
}

TEST(MoreGamesList, OnlySmallPngAndJpegPicturesAreTaken) {
    const ServicesConfig c = WithImageHost();
    // Builds just enough of a header for the size check: the signature, the IHDR chunk's start,
    // then width and height with the highest byte first, so 256 is written as 0, 0, 1, 0. The
    // explicit length of 8 is needed because the text begins with zero bytes, where a plain C
    // string would end.
    auto png = [](uint32_t w, uint32_t h) {
        std::string b = "\x89PNG\r\n\x1a\n";
        b += std::string("\0\0\0\x0dIHDR", 8);
        for (uint32_t v : {w, h})
            for (int s = 24; s >= 0; s -= 8) b += char((v >> s) & 0xFF);
        return b + std::string(20, '\0');
    };
    const std::string jpeg = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\x01\x00\x02\x00", 11) +
                             std::string(20, '\0');  // 512 × 256
    EXPECT_TRUE(MoreGamesManager::PictureAllowed(png(256, 256), c));
    EXPECT_TRUE(MoreGamesManager::PictureAllowed(jpeg, c));
    // One side that is too long is enough for a refusal, however small the other is, and so is a
    // side of zero.
    EXPECT_FALSE(MoreGamesManager::PictureAllowed(png(5000, 10), c));
    EXPECT_FALSE(MoreGamesManager::PictureAllowed(png(0, 10), c));
    EXPECT_FALSE(MoreGamesManager::PictureAllowed("<svg/>", c));
    // The header says 10 × 10, which is allowed; the two megabytes added behind it are what gets
    // the picture refused. Both the stated size and the byte count matter.
    EXPECT_FALSE(MoreGamesManager::PictureAllowed(png(10, 10) + std::string(2 << 20, '\0'), c));
    // Cache names are hashes: no address chooses a path.
    EXPECT_EQ(MoreGamesManager::CacheFileName("https://img.test/../../x.png").find('/'),
              std::string::npos);
}

class MoreGames : public GameFixture {
  protected:
    MoreGames() {
        facade = std::make_unique<TestFacade>(*rt, WithImageHost());
        // An empty scene is enough, but there must be an active one: Manager creates its object in
        // it.
        rt->scenes().Register(0, "Test", [](ef::Scene&) { return ef::Status{}; });
        EXPECT_TRUE(rt->scenes().LoadSceneImmediate(0).ok());
    }
    // Every call makes a new object with its own manager. The promotion test uses this to play two
    // launches in one process. The pointer is good only until that object is destroyed.
    MoreGamesManager* Manager() {
        ef::GameObject* go = rt->scenes().activeScene()->CreateGameObject("MoreGames");
        return go->AddComponent<MoreGamesManager>();
    }
    std::unique_ptr<TestFacade> facade;
};

TEST_F(MoreGames, TwoSlotsAndOneGameShareIt) {
    MoreGamesManager* m = Manager();
    m->UseList(List({Game("a", "")}));
    auto first = m->GetGame(false);
    auto second = m->GetGame(false);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->GameName, "a");
    EXPECT_EQ(second->GameName, "a");  // the first used game comes back
}

TEST_F(MoreGames, AnEmptyListHidesItsSlots) {
    MoreGamesManager* m = Manager();
    m->UseList(List({}));
    ef::GameObject* slot = rt->scenes().activeScene()->CreateGameObject("Slot");
    slot->AddComponent<ef::ui::Image>();
    slot->AddComponent<MoreGamesIconSlot>();
    // The list is in place before the first frame runs, so the slot finds it empty and switches
    // its own object off.
    rt->RunFrames(2);
    EXPECT_FALSE(slot->activeSelf());
}

TEST_F(MoreGames, TheFullPromotionWaitsForTheSecondLaunchThenShowsOncePerRun) {
    // Puts a ready picture under a name that featureImage can be set to, so the test needs no
    // download.
    ef::SpriteLibrary::Adopt("moregames/test", ef::SpriteLibrary::Placeholder());
    const std::string list = List({Game("a", ""), Game("b", "", "https://img.test/b.png", true)});
    int called = 0;
    {
        MoreGamesManager* first = Manager();  // the first launch ever
        EXPECT_TRUE(first->openFirstTime);
        first->UseList(list);
        // With the list and the picture both in place, the first launch is the only reason left
        // for showing nothing.
        first->featureImage = "moregames/test";
        first->ShowMoregameFull([&] { ++called; });
        EXPECT_EQ(called, 1) << "nothing shown, and the caller goes on";
        EXPECT_FALSE(first->promotion.Get());
        // The frame after Destroy lets the first manager go before the second is made. The second
        // finds openFirstTime false, so the launch is remembered outside the object.
        ef::GameObject::Destroy(&first->gameObject());
        rt->RunFrames(1);
    }
    MoreGamesManager* m = Manager();  // the next launch
    EXPECT_FALSE(m->openFirstTime);
    m->UseList(list);
    // A request made before the picture is there calls back at once and does not use up the run's
    // one promotion: the request through GameCoreServices below still shows it.
    m->ShowMoregameFull([&] { ++called; });
    EXPECT_EQ(called, 2) << "its picture has not arrived: nothing to show";
    m->featureImage = "moregames/test";
    GameCoreServices game;
    game.ShowMoreGames([&] { ++called; });
    ASSERT_TRUE(m->promotion.Get());
    EXPECT_EQ(called, 2) << "called when the promotion closes";
    auto* promo = m->promotion->GetComponent<MoreGamesFullScreenPromo>();
    rt->RunFrames(1);
    EXPECT_FALSE(promo->closeBtn->gameObject().activeSelf());
    // The close button appears only after three seconds; 190 frames are a little more than that at
    // 60 frames a second.
    rt->RunFrames(190);  // 3 s of real time
    ASSERT_TRUE(promo->closeBtn->gameObject().activeSelf());
    promo->Close();
    rt->RunFrames(1);
    EXPECT_EQ(called, 3);
    // The promotion has been shown in this run, so this request only calls back. Callers can
    // therefore always wait for the callback before they go on.
    m->ShowMoregameFull([&] { ++called; });
    EXPECT_EQ(called, 4) << "once per run";
    EXPECT_FALSE(m->promotion.Get());
}

class Gate : public MoreGames {
  protected:
    RegionGate* MakeGate(bool enabled, const std::string& ipSite = "") {
        ServicesConfig c = WithImageHost();
        c.regionGateEnabled = enabled;
        // Replaces the fixture's settings, so the gate is created with its switch already as the
        // test wants it.
        ServicesConfig::Install(c);
        ef::Scene& s = *rt->scenes().activeScene();
        s.BeginBuild();
        auto* gate = s.CreateGameObject("RegionGate")->AddComponent<RegionGate>();
        // The address and the held image are set while the scene is still being built, before a
        // frame can run the gate.
        gate->IPSite = ipSite;
        held = s.CreateGameObject("Boot")->AddComponent<ef::ui::Image>();
        gate->held = held;
        s.EndBuild();
        return gate;
    }
    // Points to the image of the latest MakeGate call. After a second call, checks on it no longer
    // concern the first gate.
    ef::ui::Image* held = nullptr;
    ef::test::LocaleEnvironment locale;
};

TEST_F(Gate, IsOffByDefaultAndLetsEveryoneIn) {
    EXPECT_FALSE(ServicesConfig().regionGateEnabled);
    // This locale is stopped when the gate is on, so being let in here is due to the switch and
    // not to the language.
    locale.Set("LANG", "zh_CN.UTF-8");
    RegionGate* gate = MakeGate(false);
    rt->RunFrames(1);
    EXPECT_EQ(gate->verdict(), RegionGate::Verdict::LetIn);
    EXPECT_TRUE(held->enabled());
}

TEST_F(Gate, OnItStopsSimplifiedChineseAndGivesUpOnASilentGeoIpAfterThreeSeconds) {
    locale.Set("LANG", "zh_CN.UTF-8");
    // No address is given for the country lookup, so the language setting alone stops the player.
    RegionGate* stopped = MakeGate(true);
    rt->RunFrames(2);
    EXPECT_EQ(stopped->verdict(), RegionGate::Verdict::Stopped);
    EXPECT_FALSE(held->enabled());

    locale.Set("LANG", "en_GB.UTF-8");
    ef::test::LocalServer server;
    // The answer, if it came, would be a restricted country. The gate letting the player in below
    // can therefore only come from giving up the wait.
    server.server.Get("/geo", [&](const httplib::Request&, httplib::Response& r) {
        server.Hold();
        r.set_content(R"({"country_code":"CN"})", "application/json");
    });
    RegionGate* gate = MakeGate(true, server.Url("/geo"));
    // After 60 frames, about one second, the gate still waits and keeps the image disabled. The
    // 140 that follow make 200, or about 3.3 s at 60 frames a second, which is past the limit.
    rt->RunFrames(60);
    EXPECT_EQ(gate->verdict(), RegionGate::Verdict::Waiting);
    EXPECT_FALSE(held->enabled());
    rt->RunFrames(140);
    EXPECT_EQ(gate->verdict(), RegionGate::Verdict::LetIn);
    EXPECT_TRUE(held->enabled());
    // Lets the held request finish, so that the server is not left with a handler still waiting.
    server.Release();
}

TEST(RegionGateAnswers, OnlyARestrictedCountryCodeStops) {
    RegionGate gate;
    EXPECT_TRUE(gate.AnswerRestricted(R"({"country_code":"CN"})"));
    EXPECT_FALSE(gate.AnswerRestricted(R"({"country_code":"FR"})"));
    // An answer that cannot be read, or a code that is not text, counts as not restricted: a
    // broken lookup lets the player in.
    EXPECT_FALSE(gate.AnswerRestricted("<html>"));
    EXPECT_FALSE(gate.AnswerRestricted(R"({"country_code":7})"));
    // The encoding after the dot is dropped and both parts are put in lower case. A locale without
    // a region gives an empty second part.
    EXPECT_EQ(RegionGate::LanguageAndRegion("zh_TW.UTF-8"),
              std::make_pair(std::string("zh"), std::string("tw")));
    EXPECT_EQ(RegionGate::LanguageAndRegion("C"), std::make_pair(std::string("c"), std::string()));
}

TEST_F(MoreGames, TheDesktopHasNoPromotionAndEveryRequestCallsBack) {
    ef::GameObject* go = rt->scenes().activeScene()->CreateGameObject("Promo");
    auto* promos = go->AddComponent<PromoManager>();
    rt->RunFrames(1);  // Start asks the desktop source: nothing
    EXPECT_TRUE(promos->allPromoData.empty());
    int answered = 0;
    // Adds 10 for a shown video and 1 for none, so a total of 1 means exactly one answer, and that
    // nothing was shown.
    promos->PlayVideoFullscreen(
        "home", [&](bool shown) { answered += shown ? 10 : 1; }, 3);
    EXPECT_EQ(answered, 1);

    // Data that someone did deliver: only downloaded items at or below the stored stage count.
    promos->OnReceivePromoData(
        R"([{"location":"home","max_stage":2,"imageUrl":"https://img.test/p.png"}])");
    ASSERT_EQ(promos->allPromoData["home"].size(), 1u);
    EXPECT_FALSE(promos->IsDataReady("home")) << "nothing downloaded";
    // Setting the file name by hand stands for a finished download and leaves the stage as the
    // only condition not met.
    promos->allPromoData["home"][0].ImageFileDownloaded = "p.img";
    EXPECT_FALSE(promos->IsDataReady("home")) << "stage 0 is below 2";
    // The item asks for stage 2 and the stored count is now 2: being equal is enough.
    ef::Prefs::SetInt(PromoManager::kMaxStageKey, 2);
    EXPECT_TRUE(promos->IsDataReady("home"));
    // An unreadable message empties the data instead of keeping the last good items.
    promos->OnReceivePromoData("{not json");
    EXPECT_TRUE(promos->allPromoData.empty());

    // "game:" turns a package into its store page and "link:" gives the address behind it. Any
    // target with neither prefix, like the file address below, gives an empty string.
    EXPECT_EQ(PromoPlayer::TargetUrl("game:com.x"),
              "https://store.test/store/apps/details?id=com.x");
    EXPECT_EQ(PromoPlayer::TargetUrl("link:https://games.test/a"), "https://games.test/a");
    EXPECT_EQ(PromoPlayer::TargetUrl("file:///etc/passwd"), "");
}

}  // namespace
}  // namespace ef::game::test
