#pragma once
// InstallServiceHooks: connects the core runtime's CoreServices hooks to the services.
//   logEvent    -> AnalyticsService::LogEvent (durable queue)
//   hideBanner  -> API::HideBanner (clears IsBannerShowing, posts BannerShowing(false))
//   openUrl     -> AllowedLinks::Open (allowed hosts only, desktop opener)
//   useAIG      -> the live app record's useAIG
// The others (ads on the splash, more games, audio, back key, buttons, camera, reachability)
// stay with their owners.
namespace ef::game {

void InstallServiceHooks();

}  // namespace ef::game
