/*
 * Fills CoreServices hooks with lambdas that look for the facade when they are called, not when
 * they are installed, so installation may come before the facade exists. It also registers the
 * dialog template.
 */
#include "game/services/ServiceHooks.hpp"

#include "engine/core/Log.hpp"
#include "game/core/CoreServices.hpp"
#include "game/services/API.hpp"
#include "game/services/AllowedLinks.hpp"
#include "game/services/AnalyticsService.hpp"
#include "game/services/Dialog.hpp"

namespace ef::game {

void InstallServiceHooks() {
    CoreServices::logEvent = [](const std::string& name) { AnalyticsService::LogEvent(name); };
    CoreServices::hideBanner = [] {
        // Hiding never creates a facade: without one there is no banner to hide.
        if (API::HasInstance()) {
            API::Instance()->HideBanner();
        } else {
            // The flag is static, so it can be cleared without an instance.
            API::IsBannerShowing = false;
            log::Debug("banner: hide (no facade yet)");
        }
    };
    CoreServices::openUrl = [](const std::string& url) { AllowedLinks::Open(url); };
    CoreServices::useAIG = [] {
        return API::HasInstance() ? API::Instance()->ApiInfor.useAIG : game::AppInfo{}.useAIG;
    };
    Dialog::RegisterTemplate();
}

}  // namespace ef::game
