#pragma once
// InGameAdService: the in-game ad placement service (billboards drawn inside a level's world).
// The desktop build has no placement network: the service keeps what the game hands it (the
// camera that sees the placements, the user data it was initialized with) and says so in the
// log; the placements themselves remove themselves unless the app record allows them
// (InGameAdLayerGuard).
#include "engine/render/Camera.hpp"
#include "engine/scene/Object.hpp"

namespace ef::game {

enum class InGameAdAge { Unspecified, Under18, Adult };
enum class InGameAdGender { Unspecified, Female, Male };

struct InGameAdUserData {
    InGameAdAge age = InGameAdAge::Unspecified;
    InGameAdGender gender = InGameAdGender::Unspecified;
};

class InGameAdService {
  public:
    static void SetMainCamera(ef::Camera* camera);
    static void Initialize(const InGameAdUserData& user);

    static ef::Camera* camera() { return camera_.Get(); }
    static bool initialized() { return initialized_; }
    static const InGameAdUserData& user() { return user_; }
    static void ResetStatics();

  private:
    static inline ef::Ref<ef::Camera> camera_;
    static inline bool initialized_ = false;
    static inline InGameAdUserData user_;
};

}  // namespace ef::game
