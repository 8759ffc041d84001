#pragma once
// CharacterState: the animation state names shared by the level characters and the arena
// fighters. A level character plays "<nameChar>_<state>", with "_magnet" appended while the
// level's magnet is active (PlayerAnimationController). The names from IdleSword on belong to
// the arena fighters.
#include <array>
#include <string_view>

namespace ef::game {

struct CharacterState {
    static constexpr std::string_view Idle = "idle";
    static constexpr std::string_view Run = "run";
    static constexpr std::string_view JumpUp = "jump_up";
    static constexpr std::string_view JumpDown = "jump_down";
    static constexpr std::string_view AirOn = "air_on";
    static constexpr std::string_view AirOff = "air_off";
    static constexpr std::string_view Die = "die";
    static constexpr std::string_view die = "die";
    static constexpr std::string_view Push = "push";
    static constexpr std::string_view Push2 = "push_2";
    static constexpr std::array<std::string_view, 11> Wins = {
        "win_1", "win_2", "win_3", "win_4",  "win_5",  "win_6",
        "win_7", "win_8", "win_9", "win_10", "win_11",
    };
    static constexpr std::array<std::string_view, 2> WinsMagnet = {"win_1", "win_2"};
    static constexpr std::array<std::string_view, 1> Doors = {"door_1"};

    static constexpr std::string_view IdleSword = "idle_sword";
    static constexpr std::string_view Jump = "jump";
    static constexpr std::string_view RunSword = "run_sword";
    static constexpr std::string_view Lose = "lose";
    static constexpr std::array<std::string_view, 2> WinSword = {"win_sword_1", "win_sword_2"};
    static constexpr std::array<std::string_view, 3> PlayerAttack = {"attack1", "attack2",
                                                                     "attack3"};
    static constexpr std::array<std::string_view, 2> EnemyAttack = {"attack", "attack_2"};
    static constexpr std::array<std::string_view, 3> BossAttack = {"attack_1", "attack_2",
                                                                   "attack_3"};
    static constexpr std::string_view EnemyWinSword = "win_sword";
};

}  // namespace ef::game
