#pragma once
// InstalledTarget<T>: the one installed target of an interface T through which a lower folder
// calls up into the game built on it (CoreServices, LevelElements). The game installs its own
// at start (InstallGame in game/GameStart.hpp), a test or a tool installs what it runs with;
// nothing answers by default. Get() without a target is a programmer mistake: an error line
// naming T (T::kInterfaceName), then abort.
//
//   class CoreServices : public InstalledTarget<CoreServices> {
//     public:
//       static constexpr const char* kInterfaceName = "CoreServices";
//       ...
//   };
namespace ef::game {

// The error line for an interface without a target; never returns.
[[noreturn]] void AbortWithoutTarget(const char* interfaceName);

template <typename T>
class InstalledTarget {
  public:
    // Makes `target` (not owned; it must outlive its use) the one that answers; nullptr removes
    // it.
    static void Install(T* target) { target_ = target; }
    static bool Installed() { return target_ != nullptr; }
    static T& Get() {
        if (!target_) AbortWithoutTarget(T::kInterfaceName);
        return *target_;
    }

  protected:
    InstalledTarget() = default;
    ~InstalledTarget() = default;

  private:
    static inline T* target_ = nullptr;
};

}  // namespace ef::game
