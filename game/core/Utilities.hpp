#pragma once
// Utilities: device queries of the services.
namespace ef::game {

class Utilities {
  public:
    // Whether the device has a network (local network or carrier data). Answered by
    // CoreServices::InternetAvailable.
    static bool IsInternetAvailable();
};

}  // namespace ef::game
