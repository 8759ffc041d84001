#pragma once
// Shared set-up of the localization tests: a fresh in-memory settings store, the dictionary put
// back to its start state, captured logs, and a scratch content folder that tests fill with the
// resources they need (the shipped folder is put back afterwards).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/store/Prefs.hpp"
#include "engine/store/SettingsStore.hpp"
#include "game/GameStart.hpp"
#include "game/localization/CustomLocalization.hpp"

namespace ef::game::test {

class LocalizationFixture : public ::testing::Test {
  protected:
    LocalizationFixture()
        : store(ef::SettingsStore::OpenInMemory()), shippedContent(ef::paths::ContentRoot()) {
        ef::log::SetConsoleEnabled(false);
        ef::Prefs::Install(store.get());
        ResetGameStatics();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        scratch = std::filesystem::temp_directory_path() /
                  (std::string("ef_loc_") + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "localization");
    }
    ~LocalizationFixture() override {
        ResetGameStatics();
        ef::paths::SetContentRoot(shippedContent);
        ef::Prefs::Install(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }

    // Reads resources from the scratch folder from now on.
    void UseScratchContent() { ef::paths::SetContentRoot(scratch); }
    void WriteScratch(const std::filesystem::path& relative, std::string_view text) {
        std::ofstream(scratch / relative, std::ios::binary) << text;
    }

    std::unique_ptr<ef::SettingsStore> store;
    std::filesystem::path shippedContent;
    std::filesystem::path scratch;
    ef::log::LogCapture logs;
};

// A small table in the shipped format: English, Portuguese and a third column that some rows
// leave out.
inline constexpr std::string_view kSmallTable = R"(<?xml version="1.0" encoding="utf-8"?>
<Localization>
  <Row key="KEY"><E>English</E><P>Portuguese</P><V>VietNamese</V></Row>
  <!-- the play button -->
  <Row key="Play"><E>Play</E><P>Jogar</P><V>Chơi</V></Row>
  <Row key="Play Mobile"><E>Tap to play</E><P>Toque para jogar</P><V>Chạm để chơi</V></Row>
  <Row key="Shop"><E>Shop</E><P>Loja</P></Row>
  <Row key="Shop Mobile"><E>Store</E></Row>
  <Row key="Coins"><E>{0} coins</E><P>{0} moedas</P><V>{0} xu</V></Row>
  <Row key="Goal"><E>Key\ndoor</E><P>Chave\nporta</P><V>Chìa khóa\ncửa</V></Row>
</Localization>
)";

}  // namespace ef::game::test
