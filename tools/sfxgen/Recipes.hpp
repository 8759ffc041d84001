#pragma once
// The recipe of every generated file. Each returns the finished clip (levels already set);
// the same call gives the same samples every time.
#include "tools/sfxgen/Clip.hpp"

namespace ef::sfxgen {

inline constexpr int kEffectRate = 22050;  // Hz, effects and element sounds
inline constexpr int kMusicRate = 32000;   // Hz, music loops

namespace recipe {

// Effects requested by name.
Clip Button();
Clip Click();
Clip ClickCoinPet();
Clip PlayerSwap();
Clip JumpFire();
Clip JumpIce();
Clip Jump();
Clip Die();
Clip YeahMale();
Clip YeahFemale();
Clip Yeah();
Clip OpenDoor();
Clip CloseDoor();
Clip KeyCollect();
Clip BreakCage();
Clip GatCan();
Clip PushButton();
Clip RockFail();
Clip SpikeBreak();
Clip Diamon();
Clip MagnetCollect();
Clip LetterColect();
Clip EggCrack();
Clip Win();
Clip RandomSfx();
Clip Spin();
Clip BoxAppear();
Clip OpenBox();
Clip OpenCard();
Clip LevelUp();
Clip StartAttack();
Clip EnemyYeah();
Clip EnemyDead();

// Clips that components hold directly (element loops, the arena's attack loop, ...).
Clip SawLoop();
Clip WheelLoop();
Clip OrbitLoop();
Clip ScrollerLoop();
Clip BoxSlideLoop();
Clip ChainCreakLoop();
Clip SpringBuzz();
Clip AttackLoop();
Clip CountdownWarning();
Clip DropItem();

// Music loops.
Clip MusicBg();
Clip MusicBossBg();

}  // namespace recipe
}  // namespace ef::sfxgen
