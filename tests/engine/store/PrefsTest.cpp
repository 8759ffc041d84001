/*
 * Checks that the global preference functions write to a built-in memory store, with a single
 * warning, until a real store is installed, and to that store afterwards. Values must not cross
 * over in either direction.
 */
#include "engine/store/Prefs.hpp"

#include <gtest/gtest.h>

#include "engine/core/Log.hpp"

namespace ef {
namespace {

TEST(PrefsTest, FallsBackToMemoryWithOneWarningAndRoutesToTheInstalledStore) {
    Prefs::Install(nullptr);
    {
        log::LogCapture capture;
        Prefs::SetInt("Coin", 3);
        EXPECT_EQ(Prefs::GetInt("Coin"), 3);
        EXPECT_FALSE(Prefs::HasKey("Heart"));
        // Three calls used the fallback, yet there is one entry.
        EXPECT_EQ(capture.Entries().size(), 1u);
        EXPECT_TRUE(capture.Contains(log::Level::Warning, "in-memory"));
    }

    auto store = SettingsStore::OpenInMemory();
    store->SetString("Language", "English");
    // Only a plain pointer is handed over, so the test keeps ownership and uninstalls the store
    // before it goes away.
    Prefs::Install(store.get());
    EXPECT_EQ(Prefs::Installed(), store.get());
    EXPECT_EQ(Prefs::GetString("Language"), "English");
    EXPECT_FALSE(Prefs::HasKey("Coin")) << "the fallback's values must not leak into a real store";
    Prefs::SetFloat("mk_volume", 0.25f);
    EXPECT_EQ(store->GetFloat("mk_volume"), 0.25f);
    Prefs::DeleteKey("Language");
    EXPECT_FALSE(store->HasKey("Language"));

    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::Installed(), nullptr);
    // The 0.25 went to the installed store alone, so the fallback answers with the default.
    EXPECT_EQ(Prefs::GetFloat("mk_volume", 1.0f), 1.0f);
    EXPECT_EQ(store->GetFloat("mk_volume"), 0.25f);
    Prefs::Install(nullptr);
}

}  // namespace
}  // namespace ef
