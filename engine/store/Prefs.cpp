/*
 * Forwards each call to one process-wide store pointer, which is filled with an in-memory store on
 * first use if it is null. Transaction wraps the store's batch calls in a scope, so that leaving
 * early rolls back.
 */
#include "engine/store/Prefs.hpp"

#include <memory>

#include "engine/core/Log.hpp"

namespace ef::Prefs {
namespace {

SettingsStore* installed = nullptr;
// Owned here only when nobody installed a store.
std::unique_ptr<SettingsStore> fallback;

SettingsStore& Store() {
    if (!installed) {
        fallback = SettingsStore::OpenInMemory();
        installed = fallback.get();
        log::Warning("No settings store is installed; using an in-memory one, so nothing is saved");
    }
    return *installed;
}

}  // namespace

void Install(SettingsStore* store) {
    installed = store;
    // The fallback is freed once another store or nullptr replaces it; installing the fallback
    // itself keeps it alive.
    if (fallback && store != fallback.get()) fallback.reset();
}

SettingsStore* Installed() {
    return installed;
}

int GetInt(std::string_view key, int defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
void SetInt(std::string_view key, int value) {
    Store().SetInt(key, value);
}
void SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void DeleteAll() {
    Store().DeleteAll();
}

// The pointer is kept so that the batch ends on the store where it began, even if another is
// installed meanwhile.
Transaction::Transaction() : store_(&Store()) {
    store_->BeginBatch();
}

Transaction::~Transaction() {
    if (open_) store_->RollbackBatch();
}

bool Transaction::Commit() {
    // Cleared whatever the outcome, because CommitBatch ends this batch level even on failure and
    // the destructor must not end it twice.
    open_ = false;
    return store_->CommitBatch();
}

}  // namespace ef::Prefs
