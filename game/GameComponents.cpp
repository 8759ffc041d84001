/*
 * Fills one component registry with the engine's classes and then the game's, so that a class name
 * found in a data file can be matched to a C++ type. The work is a straight run of calls without
 * branches: seven engine functions each add their own module's classes, then one Register call
 * follows for each game class. The registry given by the caller is handed through all of them, so
 * both halves end up in the same place. Register needs the full definition of its type, which is
 * why the include list is as long as the function; a new class takes an include and a line in its
 * group.
 */
#include "game/GameComponents.hpp"

#include "engine/anim/AnimComponents.hpp"
#include "engine/audio/AudioComponents.hpp"
#include "engine/content/ContentComponents.hpp"
#include "engine/physics/PhysicsComponents.hpp"
#include "engine/render/RenderComponents.hpp"
#include "engine/skeleton/SkeletonSystem.hpp"
#include "engine/ui/UiComponents.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/arena/BossStickClashController.hpp"
#include "game/arena/CharacterStickClashAnimationController.hpp"
#include "game/arena/CharacterStickClashBoyController.hpp"
#include "game/arena/CharacterStickClashGirlController.hpp"
#include "game/arena/CoinRequestUI.hpp"
#include "game/arena/CreepStickClashController.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/arena/GotoSceneButtonController.hpp"
#include "game/arena/StickClashResultPanel.hpp"
#include "game/arena/StickClashUIManager.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/audio/AudioObject.hpp"
#include "game/audio/ButtonScaler.hpp"
#include "game/audio/ButtonSound.hpp"
#include "game/audio/SliderAudio.hpp"
#include "game/audio/SoundMasterController.hpp"
#include "game/audio/StickClashAudioManager.hpp"
#include "game/audio/SwitchableElementAudio.hpp"
#include "game/core/AndroidBackButton.hpp"
#include "game/core/CanvasIpad.hpp"
#include "game/core/ClipPlayerPanelClips.hpp"
#include "game/core/EditInIsolation.hpp"
#include "game/core/HidePanel.hpp"
#include "game/core/InGameAdLayerGuard.hpp"
#include "game/core/KeepAcrossScenes.hpp"
#include "game/core/LoadingPanel.hpp"
#include "game/core/PanelFadeClips.hpp"
#include "game/core/ScenePlaceholder.hpp"
#include "game/core/SplashBootSequence.hpp"
#include "game/core/SplashController.hpp"
#include "game/core/TimedSceneLoader.hpp"
#include "game/core/TransitionFX.hpp"
#include "game/core/TransitionMask.hpp"
#include "game/core/UIManager.hpp"
#include "game/core/UIPanel.hpp"
#include "game/core/pool/DelayDespawnVFX.hpp"
#include "game/core/pool/DestroyMe.hpp"
#include "game/core/pool/PoolingManager.hpp"
#include "game/elements/Bomb.hpp"
#include "game/elements/Cage.hpp"
#include "game/elements/CoinItem.hpp"
#include "game/elements/DoorController.hpp"
#include "game/elements/EnemyPatrol.hpp"
#include "game/elements/FallingEnemyTrigger.hpp"
#include "game/elements/FallingRock.hpp"
#include "game/elements/FallingRockLandingTrigger.hpp"
#include "game/elements/FallingRockTrigger.hpp"
#include "game/elements/FallingSpikes.hpp"
#include "game/elements/FireCharacterDoor.hpp"
#include "game/elements/FireCharacterKey.hpp"
#include "game/elements/HeartInGame.hpp"
#include "game/elements/HintOfItem.hpp"
#include "game/elements/IceCharacterDoor.hpp"
#include "game/elements/IceCharacterKey.hpp"
#include "game/elements/JumpSpring.hpp"
#include "game/elements/LetterInGameController.hpp"
#include "game/elements/LiquidPool.hpp"
#include "game/elements/MagnetItem.hpp"
#include "game/elements/PetEgg.hpp"
#include "game/elements/PinwheelFixedPoint.hpp"
#include "game/elements/PinwheelPositionLock.hpp"
#include "game/elements/RotatingHazard.hpp"
#include "game/elements/Saw.hpp"
#include "game/elements/SharedDoor.hpp"
#include "game/elements/SkinInGame.hpp"
// The mechanisms the characters operate.
#include "game/dailies/DailyPopupController.hpp"
#include "game/dailies/DailyRewards.hpp"
#include "game/dailies/ShopPageController.hpp"
#include "game/dailies/SpinManager.hpp"
#include "game/dailies/TimeReward.hpp"
#include "game/elements/BeamReceiverGate.hpp"
#include "game/elements/BridgeChain.hpp"
#include "game/elements/CarryingPlatform.hpp"
#include "game/elements/ExtendingChain.hpp"
#include "game/elements/ExtendingChainHead.hpp"
#include "game/elements/ExtendingChainScroller.hpp"
#include "game/elements/FireCarryingPlatform.hpp"
#include "game/elements/FixedWheelController.hpp"
#include "game/elements/FreezableWater.hpp"
#include "game/elements/GateButton.hpp"
#include "game/elements/Lever.hpp"
#include "game/elements/LightBeam.hpp"
#include "game/elements/MeltableSnow.hpp"
#include "game/elements/MirrorTiltController.hpp"
#include "game/elements/OffsetScroller.hpp"
#include "game/elements/OneWayPlatformTiltGuard.hpp"
#include "game/elements/RopeElevator.hpp"
#include "game/elements/RotateItemButton.hpp"
#include "game/elements/RotatingPlatformRing.hpp"
#include "game/elements/SilentGateButton.hpp"
#include "game/elements/SingleSegmentLightBeam.hpp"
#include "game/elements/SlidingBox.hpp"
#include "game/elements/Snowball.hpp"
#include "game/elements/SnowballThrower.hpp"
#include "game/elements/SpiderPatrol.hpp"
#include "game/elements/SpikeWave.hpp"
#include "game/elements/ThemedSprite.hpp"
#include "game/elements/TimedGateButton.hpp"
#include "game/elements/Torch.hpp"
#include "game/elements/TwoSegmentLightBeam.hpp"
#include "game/elements/Updraft.hpp"
#include "game/elements/VanishingIce.hpp"
#include "game/elements/WaypointSaw.hpp"
#include "game/home/HomeNavigationButtons.hpp"
#include "game/home/HomeRewardFlyIn.hpp"
#include "game/home/HomeSettingsButton.hpp"
#include "game/home/LevelDropdown.hpp"
#include "game/home/LevelGridBuilder.hpp"
#include "game/home/LevelNote.hpp"
#include "game/home/LevelProgressNotes.hpp"
#include "game/home/MainMenuManager.hpp"
#include "game/home/RandomTipLabel.hpp"
#include "game/home/RatePanel.hpp"
#include "game/home/RatingStars.hpp"
#include "game/home/SelectLevelPanel.hpp"
#include "game/home/SelectLevelTile.hpp"
#include "game/home/SettingsPopupButtons.hpp"
#include "game/home/ThemeImage.hpp"
#include "game/home/TopBarCounter.hpp"
#include "game/level/AdsMessagePanel.hpp"
#include "game/level/BoxDetector.hpp"
#include "game/level/ButtonClickTracker.hpp"
#include "game/level/CameraController.hpp"
#include "game/level/CharacterPortrait.hpp"
#include "game/level/ControlsHintText.hpp"
#include "game/level/DelayedDestroyWithEffect.hpp"
#include "game/level/EffectHeart.hpp"
#include "game/level/EffectStar.hpp"
#include "game/level/FireController.hpp"
#include "game/level/FirstLevelTutorial.hpp"
#include "game/level/FollowingPet.hpp"
#include "game/level/GameManager.hpp"
#include "game/level/GamePlayCanvasController.hpp"
#include "game/level/GameTutorial.hpp"
#include "game/level/GroupFramingCamera.hpp"
#include "game/level/IceController.hpp"
#include "game/level/KeyboardHint.hpp"
#include "game/level/LetterSlotController.hpp"
#include "game/level/LevelManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/OnScreenControlsLink.hpp"
#include "game/level/PlayerAnimationController.hpp"
#include "game/level/PressHandler.hpp"
#include "game/level/SolutionPlayer.hpp"
#include "game/level/SwapTouchButton.hpp"
#include "game/level/TerrainController.hpp"
#include "game/level/TextData.hpp"
#include "game/level/TutorialHintCloseButton.hpp"
#include "game/level/TutorialHintRotationCloser.hpp"
#include "game/level/TweenAnimation.hpp"
#include "game/level/UiConfetti.hpp"
#include "game/level/VictoryPanel.hpp"
#include "game/level/VictoryPopup.hpp"
#include "game/level/WordCompletedController.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/localization/UICustomLocalize.hpp"
#include "game/lottery/LotteryController.hpp"
#include "game/lottery/LotterySlotController.hpp"
#include "game/pets/PetInfoPanel.hpp"
#include "game/pets/PetItemUI.hpp"
#include "game/pets/PetTutorial.hpp"
#include "game/pets/PetUIManager.hpp"
#include "game/services/API.hpp"
#include "game/services/AdMediationManager.hpp"
#include "game/services/AppOpenAdManager.hpp"
#include "game/services/BannerAwareCanvas.hpp"
#include "game/services/BannerHidingPanel.hpp"
#include "game/services/Dialog.hpp"
#include "game/services/HouseAdBanner.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/services/InGameAdInitializer.hpp"
#include "game/services/MobileNotificationManager.hpp"
#include "game/services/MoreGamesFullScreenPromo.hpp"
#include "game/services/MoreGamesIconSlot.hpp"
#include "game/services/MoreGamesManager.hpp"
#include "game/services/PromoManager.hpp"
#include "game/services/PromoPlayer.hpp"
#include "game/services/RegionGate.hpp"
#include "game/services/RewardInterstitialCountdown.hpp"
#include "game/services/SaveNotice.hpp"
#include "game/services/ToastMgr.hpp"
#include "game/skins/HomeSkinUI.hpp"
#include "game/skins/HomeSpecialSkinOffer.hpp"
#include "game/skins/NewSkinUI.hpp"
#include "game/skins/PersonalShopCard.hpp"
#include "game/skins/PersonalShopMgr.hpp"
#include "game/skins/RandomAnim.hpp"
#include "game/skins/RandomAnimPlayer.hpp"
#include "game/skins/SkinShopItem.hpp"
#include "game/skins/SkinShopMgr.hpp"

namespace ef::game {

// Nothing here depends on platform, settings or build switches, so each call offers the same set
// of classes. The header supplies the global registry as the default; a caller that wants a
// separate one, such as a test, passes its own. A class left out still compiles and can be used
// from C++, but this call does not make it known to the registry, so the omission shows up only
// when a file names it.
void RegisterGameComponents(ef::ComponentRegistry& registry) {
    // The engine's classes that the game's scenes, prefabs and maps use.
    ef::RegisterAnimComponents(registry);
    // Each engine module lists its own classes, so a new engine component belongs in its module's
    // function and not here. The registry is passed on explicitly: without that, the engine's
    // classes could not follow the game's into a registry chosen by the caller.
    ef::RegisterAudioComponents(registry);
    ef::RegisterContentComponents(registry);
    ef::RegisterPhysicsComponents(registry);
    ef::RegisterRenderComponents(registry);
    // This function comes with SkeletonSystem.hpp; there is no skeleton header ending in
    // Components in the include list as there is for the other modules.
    ef::RegisterSkeletonComponents(registry);
    // The interface module has its own namespace, ef::ui, while the six functions before it sit
    // directly in ef.
    ef::ui::RegisterUiComponents(registry);

    // The core runtime: boot, scene loading, pages and panels.
    registry.Register<AndroidBackButton>();
    // The class names from here on are unqualified and are looked up in ef::game first, then in
    // ef. If the game and the engine both had a class of one name, the line would register the
    // game's.
    registry.Register<CanvasIpad>();
    registry.Register<ClipPlayerPanelClips>();
    registry.Register<EditInIsolation>();
    registry.Register<HidePanel>();
    // Groups mostly follow the folder of the header, not the subject of the name. This class is in
    // game/core and so stands here, while InGameAdInitializer, from game/services, is registered
    // further down with the ads.
    registry.Register<InGameAdLayerGuard>();
    registry.Register<KeepAcrossScenes>();
    registry.Register<LoadingPanel>();
    registry.Register<PanelFadeClips>();
    registry.Register<ScenePlaceholder>();
    registry.Register<SplashBootSequence>();
    registry.Register<SplashController>();
    registry.Register<TimedSceneLoader>();
    registry.Register<TransitionFX>();
    registry.Register<TransitionMask>();
    registry.Register<UIManager>();
    registry.Register<UIPanel>();
    // The effect pool.
    registry.Register<DelayDespawnVFX>();
    // The three classes of this group come from the subfolder game/core/pool.
    registry.Register<DestroyMe>();
    registry.Register<PoolingManager>();
    // The services facade, its ads and dialogs.
    registry.Register<API>();
    registry.Register<AdMediationManager>();
    // GameCoreServices looks for this component through Live() and accepts null: SplAdsShowed()
    // then answers false and ResetAppOpenTimer() does nothing. A scene is therefore free to leave
    // it out.
    registry.Register<AppOpenAdManager>();
    registry.Register<BannerAwareCanvas>();
    registry.Register<BannerHidingPanel>();
    registry.Register<InGameAdInitializer>();
    registry.Register<RewardInterstitialCountdown>();
    registry.Register<Dialog>();
    registry.Register<HouseAdBanner>();
    registry.Register<HouseAdOverlay>();
    registry.Register<MoreGamesFullScreenPromo>();
    registry.Register<MoreGamesIconSlot>();
    // GameCoreServices::ShowMoreGames() hands its callback to this component when Existing() finds
    // one, and otherwise runs the callback itself at once. Either way the registration only makes
    // the class available to files; it does not oblige a scene to hold one.
    registry.Register<MoreGamesManager>();
    registry.Register<PromoManager>();
    registry.Register<PromoPlayer>();
    registry.Register<RegionGate>();
    registry.Register<MobileNotificationManager>();
    registry.Register<ToastMgr>();
    registry.Register<SaveNotice>();
    // Sound.
    registry.Register<AudioManager>();
    registry.Register<AudioObject>();
    registry.Register<ButtonScaler>();
    registry.Register<ButtonSound>();
    registry.Register<SliderAudio>();
    registry.Register<SoundMasterController>();
    // Kept with the sound classes because its header is in game/audio, although the other
    // StickClash classes are in the arena group. It is a separate type from AudioManager, the one
    // GameCoreServices plays music and sounds through, so each needs its own line.
    registry.Register<StickClashAudioManager>();
    registry.Register<SwitchableElementAudio>();
    // Translated labels.
    registry.Register<LanguageManager>();
    registry.Register<UICustomLocalize>();
    // Level play: characters, flow, camera, interface, tutorials, solutions.
    registry.Register<BoxDetector>();
    registry.Register<ButtonClickTracker>();
    registry.Register<CameraController>();
    registry.Register<CharacterPortrait>();
    registry.Register<ControlsHintText>();
    registry.Register<DelayedDestroyWithEffect>();
    registry.Register<EffectHeart>();
    registry.Register<EffectStar>();
    registry.Register<FireController>();
    registry.Register<FirstLevelTutorial>();
    registry.Register<GameManager>();
    registry.Register<GamePlayCanvasController>();
    // Its header is in game/level, so it is registered here and not with the ads of the services
    // group.
    registry.Register<AdsMessagePanel>();
    registry.Register<GameTutorial>();
    registry.Register<GroupFramingCamera>();
    // FireController and IceController are two types with a line each. Dropping one would leave
    // files that name it without a match, whatever the other offers.
    registry.Register<IceController>();
    registry.Register<KeyboardHint>();
    registry.Register<LetterSlotController>();
    registry.Register<LevelManager>();
    registry.Register<MixSkinManager>();
    registry.Register<OnScreenControlsLink>();
    registry.Register<PlayerAnimationController>();
    registry.Register<PressHandler>();
    registry.Register<SolutionPlayer>();
    registry.Register<SwapTouchButton>();
    registry.Register<TerrainController>();
    registry.Register<TextData>();
    registry.Register<TutorialHintCloseButton>();
    registry.Register<TutorialHintRotationCloser>();
    registry.Register<TweenAnimation>();
    registry.Register<UiConfetti>();
    registry.Register<VictoryPanel>();
    // VictoryPanel and VictoryPopup are different classes despite the close names; a file that
    // names one is not served by the other.
    registry.Register<VictoryPopup>();
    registry.Register<WordCompletedController>();
    // The home screen, its level list, fly-ins, settings and rating.
    registry.Register<HomeNavigationButtons>();
    // Easily confused with ArenaRewardFlyIn in the arena group. They are separate classes from
    // separate folders, and both are registered.
    registry.Register<HomeRewardFlyIn>();
    registry.Register<HomeSettingsButton>();
    registry.Register<LevelDropdown>();
    registry.Register<LevelGridBuilder>();
    registry.Register<LevelNote>();
    registry.Register<LevelProgressNotes>();
    registry.Register<MainMenuManager>();
    registry.Register<RandomTipLabel>();
    registry.Register<RatePanel>();
    registry.Register<RatingStars>();
    registry.Register<SelectLevelPanel>();
    registry.Register<SelectLevelTile>();
    registry.Register<SettingsPopupButtons>();
    // Not the same class as ThemedSprite, which comes from game/elements and is registered with
    // the mechanisms.
    registry.Register<ThemeImage>();
    registry.Register<TopBarCounter>();
    // The elements placed in levels.
    registry.Register<Cage>();
    // Classes from game/elements are spread over several groups: this one, the mechanisms, the
    // hazards, and PetEgg under pets. Look through all of them before concluding that an element
    // is not registered.
    registry.Register<CoinItem>();
    registry.Register<DoorController>();
    registry.Register<FireCharacterDoor>();
    // The fire and ice characters have their own door and key classes, four types in all, next to
    // SharedDoor and DoorController. Each is registered under its own type.
    registry.Register<FireCharacterKey>();
    registry.Register<HeartInGame>();
    registry.Register<HintOfItem>();
    registry.Register<IceCharacterDoor>();
    registry.Register<IceCharacterKey>();
    registry.Register<LetterInGameController>();
    registry.Register<LiquidPool>();
    registry.Register<MagnetItem>();
    registry.Register<SharedDoor>();
    // The skin classes from game/skins have their own group below; this one is in game/elements
    // and stays with the placed elements.
    registry.Register<SkinInGame>();
    // The mechanisms the characters operate.
    registry.Register<BeamReceiverGate>();
    registry.Register<LightBeam>();
    // No include carries this class's name: its definition arrives through another header in the
    // list. Removing an include that seems to match no registration can therefore break a line
    // like this one.
    registry.Register<LightBeamWithoutReceivers>();
    registry.Register<MirrorTiltController>();
    registry.Register<SingleSegmentLightBeam>();
    registry.Register<Snowball>();
    registry.Register<SnowballThrower>();
    // The last of four beam classes, with LightBeam, LightBeamWithoutReceivers and
    // SingleSegmentLightBeam. A map has to name the exact variant, so none of the four lines can
    // stand in for another.
    registry.Register<TwoSegmentLightBeam>();
    registry.Register<FreezableWater>();
    registry.Register<MeltableSnow>();
    registry.Register<VanishingIce>();
    registry.Register<BridgeChain>();
    registry.Register<ExtendingChain>();
    registry.Register<ExtendingChainHead>();
    // The chain is registered as three types, ExtendingChain, ExtendingChainHead and this one,
    // since each can be named separately in a file.
    registry.Register<ExtendingChainScroller>();
    registry.Register<OffsetScroller>();
    registry.Register<OneWayPlatformTiltGuard>();
    registry.Register<RotatingPlatformRing>();
    registry.Register<SlidingBox>();
    registry.Register<CarryingPlatform>();
    // Register takes exactly one type. Even where one class derives from another, registering the
    // base does not register the derived class, so every variant such as this one needs its own
    // line.
    registry.Register<FireCarryingPlatform>();
    registry.Register<FixedWheelController>();
    registry.Register<GateButton>();
    registry.Register<Lever>();
    registry.Register<RopeElevator>();
    registry.Register<RotateItemButton>();
    registry.Register<SilentGateButton>();
    registry.Register<ThemedSprite>();
    // GateButton, SilentGateButton and TimedGateButton are registered separately for the same
    // reason, and stand apart here only because the list is roughly alphabetical.
    registry.Register<TimedGateButton>();
    // The arena: rules, fighters, interface, fly-in, and the scene button.
    registry.Register<ArenaRewardFlyIn>();
    registry.Register<BossStickClashController>();
    registry.Register<CharacterStickClashAnimationController>();
    registry.Register<CharacterStickClashBoyController>();
    // The boy and girl controllers are two types, and their shared animation controller name above
    // is a third; files refer to each by its own name.
    registry.Register<CharacterStickClashGirlController>();
    registry.Register<CoinRequestUI>();
    registry.Register<CreepStickClashController>();
    registry.Register<EnemyStickClashAnimationController>();
    registry.Register<GameStickClashManager>();
    registry.Register<GotoSceneButtonController>();
    registry.Register<StickClashResultPanel>();
    registry.Register<StickClashUIManager>();
    // The hazards and force elements placed in levels.
    registry.Register<Bomb>();
    registry.Register<EnemyPatrol>();
    registry.Register<FallingEnemyTrigger>();
    registry.Register<FallingRock>();
    registry.Register<FallingRockLandingTrigger>();
    // Three classes share the FallingRock name: the rock, this trigger and the landing trigger. An
    // object built from all three needs all three lines.
    registry.Register<FallingRockTrigger>();
    registry.Register<FallingSpikes>();
    registry.Register<JumpSpring>();
    registry.Register<PinwheelFixedPoint>();
    registry.Register<PinwheelPositionLock>();
    registry.Register<RotatingHazard>();
    registry.Register<Saw>();
    registry.Register<SpiderPatrol>();
    registry.Register<SpikeWave>();
    registry.Register<Torch>();
    registry.Register<Updraft>();
    // Separate from Saw above, so replacing one with the other in a map changes which class is
    // created.
    registry.Register<WaypointSaw>();

    // The daily features (game/dailies), pages of the home screen: the daily popup with its
    // login streak and missions, the daily gift, the spin wheel with its milestones, the shop
    // page, the time reward; the replay countdown and the revive notice, which no page holds
    // yet.
    registry.Register<DailyPopupController>();
    registry.Register<DailyRewards>();
    registry.Register<SpinManager>();
    // SpinMilestoneMarker has no header of its own name in the include list, so it depends on what
    // the other headers bring in.
    registry.Register<SpinMilestoneMarker>();
    registry.Register<ShopPageController>();
    // This class and TimeRewardUI have no headers under their own names either; the include to
    // look for is TimeReward.hpp.
    registry.Register<TimeRewardTimer>();
    registry.Register<TimeRewardUI>();
    // Registering this class and the next one ahead of use means that a page can start naming them
    // without a change here. Neither has an include under its own name.
    registry.Register<ReplayCountdownPanel>();
    registry.Register<ReviveNoticeMgr>();

    // Skins outside the levels (game/skins): the home skin preview and offer, the skin shop and
    // its tiles, the new-skin popup, the preview showcases, and the personal shop's cards.
    registry.Register<HomeSkinUI>();
    registry.Register<HomeSpecialSkinOffer>();
    registry.Register<NewSkinUI>();
    registry.Register<PersonalShopCard>();
    registry.Register<PersonalShopMgr>();
    registry.Register<RandomAnim>();
    // RandomAnim and RandomAnimPlayer are two classes, not two names for one, and both have to
    // stay registered.
    registry.Register<RandomAnimPlayer>();
    registry.Register<SkinShopItem>();
    registry.Register<SkinShopMgr>();

    // Pets: the egg that gives the first one and the pet following each character in levels,
    // the level's pet page, and the home screen's pet page (game/pets).
    registry.Register<PetEgg>();
    // This group is put together by subject and draws on three folders: PetEgg comes from
    // game/elements, FollowingPet from game/level, and the remaining four from game/pets.
    registry.Register<FollowingPet>();
    registry.Register<PetInfoPanel>();
    registry.Register<PetItemUI>();
    // Stands with the pets because of its folder; the other tutorial classes are in the level
    // group.
    registry.Register<PetTutorial>();
    registry.Register<PetUIManager>();

    // The lottery boxes of the home screen (game/lottery).
    registry.Register<LotteryController>();
    // The function ends without returning or checking anything, so a caller gets no sign from it
    // of which classes were added.
    registry.Register<LotterySlotController>();
}

}  // namespace ef::game
