#pragma once
// The process-wide settings store that game code reads and writes through. The application
// installs the store it opened; the store is not owned here and must outlive its installation.
// Used without one (tests, tools), it installs an in-memory store and warns once, so nothing
// crashes and nothing is saved.
#include <string>
#include <string_view>

#include "engine/store/SettingsStore.hpp"

namespace ef::Prefs {

// nullptr uninstalls.
void Install(SettingsStore* store);
// The store in use, or nullptr when none has been installed yet.
SettingsStore* Installed();

int GetInt(std::string_view key, int defaultValue = 0);
float GetFloat(std::string_view key, float defaultValue = 0.0f);
std::string GetString(std::string_view key, std::string_view defaultValue = "");
void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);
bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

// The writes made while one is alive land together or not at all (see
// SettingsStore::BeginBatch). Commit() answers whether they landed; a Transaction destroyed
// without Commit() rolls them back.
class Transaction {
  public:
    Transaction();
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    bool Commit();

  private:
    SettingsStore* store_;
    bool open_ = true;
};

}  // namespace ef::Prefs
