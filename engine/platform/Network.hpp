#pragma once
// Network: whether this machine has a network at all, the cheap probe a game asks before it
// offers something that needs one. It reads interface states only; it sends nothing.
namespace ef {

class Network {
  public:
    // Some network interface other than loopback reports "up" (Linux: /sys/class/net).
    static bool AnyInterfaceUp();
};

}  // namespace ef
