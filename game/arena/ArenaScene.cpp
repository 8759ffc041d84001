/*
 * Builds the whole arena scene in code: camera, fighters, rules, interface and coin effects. Small
 * helpers make one object each, larger ones assemble a part of the screen and store what they made
 * in the fields of the component that runs it. The order of the calls matters in two ways: the
 * rules component is created before the fighters and the interface, and later children of the
 * canvas are drawn over earlier ones. The top bar must also exist before the coin effects, which
 * take its coin icon as their landing place.
 */
#include "game/arena/ArenaScene.hpp"

#include <string>

#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/skeleton/Skeleton2D.hpp"
#include "engine/skeleton/SkeletonImage.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/arena/ArenaRewardFlyIn.hpp"
#include "game/arena/BossStickClashController.hpp"
#include "game/arena/CharacterStickClashAnimationController.hpp"
#include "game/arena/CharacterStickClashBoyController.hpp"
#include "game/arena/CharacterStickClashGirlController.hpp"
#include "game/arena/CoinRequestUI.hpp"
#include "game/arena/CreepStickClashController.hpp"
#include "game/arena/EnemyStickClashAnimationController.hpp"
#include "game/arena/GameStickClashManager.hpp"
#include "game/arena/StickClashResultPanel.hpp"
#include "game/arena/StickClashUIManager.hpp"
#include "game/audio/AudioManifest.hpp"
#include "game/audio/GameAudio.hpp"
#include "game/audio/StickClashAudioManager.hpp"
#include "game/level/MixSkinManager.hpp"
#include "game/level/TweenAnimation.hpp"

namespace ef::game {

namespace {

using ef::Vec2;
using ef::ui::RectTransform;

// The camera takes half the height, so the view is 6 units high and, at 16:9, about 10.67 wide: x
// runs from -5.33 to 5.33.
constexpr float kViewHalfHeight = 3;  // world units: the fighters fill a third of the height
// The lower edge of the view is at -3, so the feet stand 1.25 units above it.
constexpr float kGroundY = -1.75f;    // world y of the fighters' feet (the sand)
constexpr float kCharacterScale = 1.5f;
constexpr float kCreepScale = 1.5f;
constexpr float kBossScale = 1.25f;
// The boy stops 0.7 units ahead of the girl, so the two do not stand on one spot while attacking.
constexpr float kBoyAttackX = -0.35f, kGirlAttackX = -1.05f;  // where each character stops
// The boss is wider and stops further out: 1.45 units from the boy, against 1.1 for the creep.
constexpr float kCreepAttackX = 0.75f, kBossAttackX = 1.1f;
// Scaled, the picture is about 11.9 × 6.7 units, which covers the 10.67 × 6 view at 16:9. On a
// view wider than 11.9 units the camera's background colour fills the sides.
constexpr float kBackgroundScale = 0.62f;  // the 19.2 × 10.8 picture over the 6-unit view

const ef::Color kWhite{1, 1, 1, 1};
const ef::Color kInk{0.16f, 0.12f, 0.22f, 1};
const ef::Color kGold{1.0f, 0.85f, 0.3f, 1};
const ef::Color kFireTint{1.0f, 0.55f, 0.25f, 1};
const ef::Color kFrostTint{0.45f, 0.75f, 1.0f, 1};

// The rect hangs on one anchor point, so its size stays fixed whatever the parent's size, and
// `position` is the offset from that point.
RectTransform* Rect(const char* name, RectTransform* parent, Vec2 anchor, Vec2 size,
                    Vec2 position = {}) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->Place(anchor, size, position);
    return r;
}

// Anchors on opposite corners with a zero sizeDelta make the rect exactly as large as its parent,
// at any screen shape.
RectTransform* Stretch(const char* name, RectTransform* parent) {
    RectTransform* r = RectTransform::Create(name, parent);
    r->anchorMin = {0, 0};
    r->anchorMax = {1, 1};
    r->sizeDelta = {0, 0};
    return r;
}

// Leaves raycastTarget at its default, which buttons and the dim layers rely on. Callers that only
// decorate switch it off themselves.
ef::ui::Image* AddImage(RectTransform* r, const std::string& sprite, ef::Color color = kWhite) {
    auto* i = r->gameObject().AddComponent<ef::ui::Image>();
    i->sprite = sprite;
    i->color = color;
    return i;
}

// For decoration: it takes no clicks, so it can lie on a button without blocking it.
ef::ui::Image* Picture(const char* name, RectTransform* parent, const std::string& sprite,
                       Vec2 size, Vec2 position, ef::Color color = kWhite) {
    ef::ui::Image* i = AddImage(Rect(name, parent, {0.5f, 0.5f}, size, position), sprite, color);
    i->raycastTarget = false;
    return i;
}

// Without a box the text gets 700 by one and a half times its size: size 64 gives 700 × 96. Only
// the box's width is tested, so a box of zero width counts as none.
ef::ui::Text* Label(const char* name, RectTransform* parent, std::string text, float size,
                    Vec2 position, ef::Color color = kWhite, Vec2 box = {0, 0}) {
    RectTransform* r =
        Rect(name, parent, {0.5f, 0.5f}, box.x > 0 ? box : Vec2{700, size * 1.5f}, position);
    auto* t = r->gameObject().AddComponent<ef::ui::Text>();
    t->text = std::move(text);
    t->fontSize = size;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

// The image goes on the button's own object, where it is both the look and the click area.
// ResultPanel fetches it from there again.
ef::ui::Button* Button(const char* name, RectTransform* parent, const std::string& sprite,
                       Vec2 size, Vec2 position) {
    RectTransform* r = Rect(name, parent, {0.5f, 0.5f}, size, position);
    AddImage(r, sprite);
    return r->gameObject().AddComponent<ef::ui::Button>();
}

// Null when the component's object has no RectTransform, so it is meant for interface components
// only.
RectTransform* RectOf(ef::Component* c) {
    return c->gameObject().GetComponent<RectTransform>();
}

// Swells the object to the scale `to` and back for as long as it is active. The target scale
// travels in the field `from`, which is easy to misread.
void Pulse(ef::GameObject& o, Vec2 to, float seconds) {
    auto* t = o.AddComponent<TweenAnimation>();
    t->kind = TweenAnimation::Kind::Pulse;
    t->from = to;
    t->duration = seconds;
    t->loops = -1;
    t->loopType = ef::LoopType::Yoyo;
    t->ease = ef::Ease::InOutSine;
}

// The canvas counterpart of FighterSkeleton: sized in canvas units, and without clicks so it does
// not block the panel under it.
ef::ui::SkeletonImage* Portrait(const char* name, RectTransform* parent, const char* skeleton,
                                const char* animation, Vec2 size, Vec2 position, bool flip) {
    RectTransform* r = Rect(name, parent, {0.5f, 0.5f}, size, position);
    auto* s = r->gameObject().AddComponent<ef::ui::SkeletonImage>();
    s->skeletonName = skeleton;
    s->initialAnimation = animation;
    s->flipX = flip;
    s->raycastTarget = false;
    return s;
}

// --- the world
// ----------------------------------------------------------------------------------------

void AddCameraAndBackground(ef::Scene& scene) {
    ef::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    // The camera stands back on z, away from the sprites, which lie at z 0.
    cam->transform().SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<ef::Camera>();
    c->orthographicSize = kViewHalfHeight;
    c->backgroundColor = {0.16f, 0.12f, 0.3f, 1};
    ef::GameObject* bg = scene.CreateGameObject("Background");
    bg->transform().SetLocalScale({kBackgroundScale, kBackgroundScale, 1});
    auto* sprite = bg->AddComponent<ef::SpriteRenderer>();
    sprite->spriteName = "art/arena/background";
    // Sorting runs from back to front: background -1000, shadows -10, girl 10, boy 11, enemies 20,
    // upgrade sparkles 50. A new sprite has to fit into this row.
    sprite->sortingOrder = -1000;
}

// An object of its own and not a child of the fighter, so the fighter's scale does not multiply
// `width`. It also means the shadow does not move along by itself.
ef::GameObject* Shadow(ef::Scene& scene, const char* name, float x, float width) {
    ef::GameObject* s = scene.CreateGameObject(name);
    s->transform().SetPosition({x, kGroundY, 0});
    s->transform().SetLocalScale({width, width, 1});
    auto* sprite = s->AddComponent<ef::SpriteRenderer>();
    sprite->spriteName = "art/arena/shadow";
    sprite->sortingOrder = -10;
    return s;
}

// The skeletons look to the right unless flipped; the enemies, who stand on the right, pass true
// for `faceLeft`.
ef::Skeleton2D* FighterSkeleton(ef::GameObject& fighter, const char* skeleton,
                                const char* animation, bool faceLeft, int order) {
    auto* ske = fighter.AddComponent<ef::Skeleton2D>();
    ske->skeletonName = skeleton;
    ske->initialAnimation = animation;
    ske->flipX = faceLeft;
    ske->sortingOrder = order;
    return ske;
}

// A child of the fighter, so it moves and scales with it: the offset of 0.1 becomes 0.15 world
// units at the characters' scale of 1.5.
ef::ParticleSystem* UpgradeSparkles(ef::Scene& scene, ef::GameObject& fighter, ef::Color tint) {
    ef::GameObject* fx = scene.CreateGameObject("UpgradeVFX", &fighter.transform());
    fx->transform().SetLocalPosition({0, 0.1f, 0});
    auto* p = fx->AddComponent<ef::ParticleSystem>();
    p->spriteName = "art/effects/spark";
    p->looping = false;
    // Silent until someone plays it through the fighter's upgradeVFX.
    p->playOnAwake = false;
    p->duration = 0.8f;
    // Nothing streams out over time; the single burst of 24 at time 0 is the whole effect, and its
    // last spark dies after at most 0.9 seconds.
    p->rateOverTime = 0;
    p->bursts = {{0, 24}};
    p->startLifetime = {0.5f, 0.9f};
    p->startSpeed = {1.5f, 3.0f};
    p->startSize = {0.12f, 0.24f};
    p->coneAngle = 40;
    p->radius = 0.5f;
    p->gravity = {0, -1.5f};
    // Fades to the same colour with alpha 0, so the sparks vanish without darkening on the way.
    p->colorOverLifetime = {{0, tint}, {1, {tint.r, tint.g, tint.b, 0}}};
    p->sortingOrder = 50;
    return p;
}

// `T` must have the fields characterAnimationController, posMoveXAttack and upgradeVFX. `nameChar`
// is both the skeleton's name and the prefix of its animations: "girl" starts in
// "girl_idle_sword". A skeleton without an animation of that form does not fit here.
template <typename T>
T* Character(ef::Scene& scene, const char* name, const char* nameChar, float x, float attackX,
             int order, ef::Color sparkle) {
    ef::GameObject* go = scene.CreateGameObject(name);
    go->transform().SetPosition({x, kGroundY, 0});
    go->transform().SetLocalScale({kCharacterScale, kCharacterScale, 1});
    ef::Skeleton2D* ske = FighterSkeleton(
        *go, nameChar, (std::string(nameChar) + "_idle_sword").c_str(), false, order);
    auto* anim = go->AddComponent<CharacterStickClashAnimationController>();
    anim->nameChar = nameChar;
    anim->playerSkeleton = ske;
    // The fields below are filled only after the component exists, so `T` cannot count on them in
    // its constructor.
    T* c = go->AddComponent<T>();
    c->characterAnimationController = anim;
    c->posMoveXAttack = attackX;
    c->upgradeVFX = UpgradeSparkles(scene, *go, sparkle);
    return c;
}

// The enemies' version: it faces left, starts in "<name>_idle" without a sword, and brings its own
// shadow. `T` must have enemyAnimationController, posMoveXAttack and shadowFakeObj.
template <typename T>
T* Enemy(ef::Scene& scene, const char* name, const char* nameChar, float scale, float attackX,
         float shadowWidth) {
    ef::GameObject* go = scene.CreateGameObject(name);
    // Creep and boss start on the same spot at the right edge of a 16:9 view, and share sorting
    // order 20, so they are meant to take turns.
    go->transform().SetPosition({5, kGroundY, 0});
    go->transform().SetLocalScale({scale, scale, 1});
    ef::Skeleton2D* ske =
        FighterSkeleton(*go, nameChar, (std::string(nameChar) + "_idle").c_str(), true, 20);
    auto* anim = go->AddComponent<EnemyStickClashAnimationController>();
    anim->nameChar = nameChar;
    anim->playerSkeleton = ske;
    T* e = go->AddComponent<T>();
    e->enemyAnimationController = anim;
    e->posMoveXAttack = attackX;
    // Starts at the enemy's own x, 5; the controller gets hold of it here because it has to be
    // moved separately.
    e->shadowFakeObj = Shadow(scene, "ShadowFake", 5, shadowWidth);
    return e;
}

// --- the interface
// ------------------------------------------------------------------------------------

struct Hud {
    StickClashUIManager* ui = nullptr;
    RectTransform* canvas = nullptr;
    RectTransform* coinIcon = nullptr;
};

// Matching the height keeps the canvas 1080 units high on any screen, while the width follows the
// screen: 1920 at 16:9. With the 6-unit view, one world unit is then 180 canvas units.
RectTransform* AddCanvas(ef::Scene& scene) {
    ef::GameObject* go = scene.CreateGameObject("StickClashCanvas");
    auto* root = go->AddComponent<RectTransform>();
    go->AddComponent<ef::ui::Canvas>()->sortingOrder = 10;
    auto* scaler = go->AddComponent<ef::ui::CanvasScaler>();
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    return root;
}

// The info box over a side: portraits, "Level: n" and the strength beside a sword.
void InfoBox(StickClashUIManager& ui, RectTransform* panel, bool characters) {
    RectTransform* box = RectTransform::Create(characters ? "CharacterInfo" : "EnemyInfo", panel);
    // Only anchor and size are set here. The manager gets the box through characterInfoObj or
    // enemyInfoObj, filled in below.
    box->Place({0, 0}, {290, 120});
    Picture("Card", box, "art/ui/hud/pill_dark", {290, 120}, {0, 0});
    // Mirrors the box: for the characters the level text sits at 40 and the portraits at -112 and
    // -82, for the enemy the text at -40 and the portrait at 100. The sword lands at -5 or -85 and
    // the strength at 65 or -15.
    const float side = characters ? 1.0f : -1.0f;  // the texts away from the portraits
    ef::ui::Text* level = Label("Level", box, "Level: 1", 28, {side * 40, 28}, kWhite, {190, 40});
    Picture("Sword", box, "art/characters/weapons/s1", {44, 44}, {side * 40 - 45, -22});
    ef::ui::Text* strength =
        Label("Strength", box, "0", 50, {side * 40 + 25, -22}, kGold, {140, 60});
    if (characters) {
        ui.characterInfoObj = box;
        ui.characterLevelText = level;
        ui.characterStrengthInfoText = strength;
        ui.playerIceSke =
            Portrait("Ice", box, "girl", "girl_idle_sword", {62, 84}, {-112, -5}, false);
        ui.playerFireSke =
            Portrait("Fire", box, "boy", "boy_idle_sword", {62, 84}, {-82, -10}, false);
    } else {
        ui.enemyInfoObj = box;
        ui.enemyLevelText = level;
        ui.enemyStrengthInfoText = strength;
        // Both enemy portraits take the same place, so only one of them can be shown at a time
        // without overlap.
        ui.creepSke = Portrait("Creep", box, "creep", "creep_idle", {70, 80}, {100, -8}, true);
        ui.bossSke = Portrait("Boss", box, "boss", "boss_idle", {80, 96}, {100, -5}, true);
    }
}

// Fills the coinIcon of the Hud, which FlyIn needs later. The words given to the labels are only
// what they show until something writes to them through the manager.
void TopBar(Hud& h, RectTransform* panel) {
    StickClashUIManager& ui = *h.ui;
    ui.homeButton =
        Button("HomeButton", panel, "art/ui/hud/btn_round_orange", {130, 130}, {-860, 450});
    Picture("Icon", RectOf(ui.homeButton.Get()), "art/ui/hud/icon_home", {70, 70}, {0, 4});
    RectTransform* coins = Rect("CoinBar", panel, {0.5f, 0.5f}, {320, 90}, {760, 455});
    AddImage(coins, "art/ui/hud/pill_dark")->raycastTarget = false;
    h.coinIcon = RectOf(Picture("CoinIcon", coins, "art/ui/hud/icon_coin", {80, 80}, {-130, 0}));
    ui.coinValueText = Label("Coins", coins, "0", 46, {25, 0}, kWhite, {220, 70});
    ui.levelGameText = Label("LevelLabel", panel, "关卡 1", 64, {0, 482}, kWhite, {600, 90});
    ui.stepGameText = Label("StepLabel", panel, "Step 1", 36, {0, 434}, kGold, {400, 50});
}

void StepMarkers(StickClashUIManager& ui, RectTransform* panel) {
    RectTransform* strip = Rect("Steps", panel, {0.5f, 0.5f}, {760, 70}, {0, 376});
    AddImage(strip, "art/ui/hud/word_bar", {1, 1, 1, 0.9f})->raycastTarget = false;
    // Marker i sits at -280 + 140 × i: the first at -280, the third at 0, the fifth at 280. The
    // strip and the first position are laid out for that spacing, so a different marker count
    // needs new numbers.
    for (int i = 0; i < StickClashUIManager::kMarkerCount; ++i) {
        // The last marker stands for the boss and gets a red heart in place of the check mark.
        const bool boss = i == StickClashUIManager::kMarkerCount - 1;
        RectTransform* m = Rect("Step", strip, {0.5f, 0.5f}, {70, 70}, {-280.0f + 140.0f * i, 0});
        AddImage(m, "art/ui/hud/key_slot")->raycastTarget = false;
        ef::ui::Image* mark =
            Picture("Done", m, boss ? "art/ui/hud/icon_heart" : "art/ui/hud/icon_check", {54, 54},
                    {0, 0}, boss ? ef::Color{1, 0.4f, 0.3f, 1} : kWhite);
        (void)mark;
        // The pop starts from 1.4 times the size, and with playOnEnable off it waits to be played
        // instead of running when the panel appears.
        auto* pop = m->gameObject().AddComponent<TweenAnimation>();
        pop->kind = TweenAnimation::Kind::ScaleFrom;
        pop->from = {1.4f, 1.4f};
        pop->duration = 0.4f;
        pop->playOnEnable = false;
        // Added in step order, so the index in `note` is the step counted from 0.
        ui.note.emplace_back(m);
    }
    // Starts above the first marker, at the same x of -280. The picture is a child, so it can be
    // moved without touching the arrow's own position.
    RectTransform* arrow = Rect("ArrowNote", strip, {0.5f, 0.5f}, {50, 50}, {-280, 62});
    Picture("Bob", arrow, "art/ui/hud/arrow_marker", {50, 50}, {0, 0});
    ui.arrowNote = arrow;
}

void HealthBars(StickClashUIManager& ui, RectTransform* panel) {
    RectTransform* bars = Rect("HealthBars", panel, {0.5f, 0.5f}, {1200, 70}, {0, 110});
    ui.healthBarObj = &bars->gameObject();
    auto bar = [&](const char* name, float x, ef::Color fillColor) {
        RectTransform* frame = Rect(name, bars, {0.5f, 0.5f}, {480, 46}, {x, 0});
        AddImage(frame, "", {0.1f, 0.08f, 0.14f, 0.85f})->raycastTarget = false;
        RectTransform* fill = RectTransform::Create("Fill", frame);
        // Anchor and pivot are both at the left middle, so changing only the width empties the bar
        // towards the left while its left end stays in place.
        fill->anchorMin = fill->anchorMax = {0, 0.5f};
        fill->pivot = {0, 0.5f};
        // The frame less a margin of 6 on every side: 480 - 12 = 468 and 46 - 12 = 34. So 468 is
        // the width of a full bar.
        fill->sizeDelta = {468, 34};
        fill->anchoredPosition = {6, 0};
        AddImage(fill, "", fillColor)->raycastTarget = false;
        return fill;
    };
    // At ±330 the two 480-wide frames cover -570 to -90 and 90 to 570, leaving a gap of 180
    // between them.
    ui.playerHealthBarFillRect = bar("PlayerBar", -330, {0.35f, 0.85f, 0.35f, 1});
    ui.enemyHealthBarFillRect = bar("EnemyBar", 330, {0.95f, 0.3f, 0.25f, 1});
}

void FightAndUpgrade(Hud& h, RectTransform* panel) {
    StickClashUIManager& ui = *h.ui;
    ui.fightButton = Button("FightButton", panel, "art/ui/hud/btn_pill_red", {380, 150}, {0, -400});
    ui.fightGraphic =
        RectOf(Picture("FightEmblem", panel, "art/arena/swords", {260, 260}, {0, -250}));
    // Shows the 260-unit emblem at 182 units. The size is set by scale here, so an animation of
    // this object's scale has to start from 0.7.
    ui.fightGraphic->transform().SetLocalScale({0.7f, 0.7f, 1});
    Label("Vs", RectOf(ui.fightButton.Get()), "VS", 80, {0, 0}, kWhite, {300, 110});
    ef::GameObject* hand =
        &Rect("HandAttack", panel, {0.5f, 0.5f}, {130, 130}, {150, -470})->gameObject();
    // The hand lies partly over the fight button, so it must let clicks through.
    AddImage(hand->GetComponent<RectTransform>(), "art/ui/hud/hand")->raycastTarget = false;
    Pulse(*hand, {1.15f, 1.15f}, 0.45f);
    ui.handAttack = hand;

    RectTransform* up = Rect("UpgradePanel", panel, {0.5f, 0.5f}, {700, 200}, {560, -400});
    ui.upgradePanel = &up->gameObject();
    Picture("GainCard", up, "art/ui/hud/pill_dark", {300, 64}, {0, 105});
    ui.upgradeDameNextValueText =
        Label("NextGain", up, "+ 10 伤害", 40, {0, 105}, kGold, {600, 60});
    // The two upgrade buttons are 320 wide at ±170, which leaves 20 units between them and keeps
    // both inside the 700-wide panel.
    ui.upgradeButton =
        Button("UpgradeButton", up, "art/ui/hud/btn_pill_blue", {320, 130}, {-170, 0});
    Pulse(ui.upgradeButton->gameObject(), {1.05f, 1.05f}, 0.6f);
    Picture("Coin", RectOf(ui.upgradeButton.Get()), "art/ui/hud/icon_coin", {60, 60}, {-100, 0});
    ui.upgradeValueText =
        Label("Price", RectOf(ui.upgradeButton.Get()), "免费", 48, {30, 0}, kWhite, {220, 70});
    ui.upgradeWithAdsButton =
        Button("UpgradeAdsButton", up, "art/ui/hud/btn_pill_green", {320, 130}, {170, 0});
    Picture("Video", RectOf(ui.upgradeWithAdsButton.Get()), "art/ui/hud/icon_video", {90, 90},
            {0, 0});
    // Names for changing the upgrade button's look while the scene runs; it is built with the blue
    // one, so the two blue names have to stay the same.
    ui.grayButtonSprite = "art/ui/hud/btn_pill_gray";
    ui.blueButtonSprite = "art/ui/hud/btn_pill_blue";
    ef::GameObject* handUp =
        &Rect("HandUpgrade", up, {0.5f, 0.5f}, {130, 130}, {-80, -70})->gameObject();
    // As with the fight hand, this one covers part of the upgrade button and must not take its
    // clicks.
    AddImage(handUp->GetComponent<RectTransform>(), "art/ui/hud/hand")->raycastTarget = false;
    Pulse(*handUp, {1.15f, 1.15f}, 0.45f);
    ui.handUpgrade = handUp;
}

// Makes the end-of-fight panel, with the winner's and the loser's parts both present. Its buttons
// get no click handlers here, unlike those of CoinRequestPopup; they are only stored in the
// panel's fields.
StickClashResultPanel* ResultPanel(ef::GameObject& host, RectTransform* canvas) {
    RectTransform* root = Stretch("ResultPanel", canvas);
    // Switched off before the component and the children are added, so nothing of the panel comes
    // up while the scene is being built.
    root->gameObject().SetActive(false);
    auto* panel = root->gameObject().AddComponent<StickClashResultPanel>();
    // First child, so it is drawn under the card. It keeps its raycastTarget and thus stops clicks
    // from reaching the game's buttons behind the panel.
    AddImage(Stretch("Dim", root), "", {0.02f, 0.03f, 0.1f, 0.72f});
    Picture("Card", root, "art/ui/hud/panel_card", {980, 760}, {0, -20});
    Picture("Ribbon", root, "art/ui/hud/ribbon", {760, 190}, {0, 330});
    panel->resultTitleText =
        Label("Title", root, "胜利", 86, {0, 345}, {1, 1, 0.92f, 1}, {600, 120});
    panel->levelText = Label("Level", root, "关卡 1", 48, {0, 188}, kInk, {500, 70});
    panel->playerFireSke =
        Portrait("Fire", root, "boy", "boy_win_sword_1", {200, 240}, {-330, 40}, false);
    // Flipped, so the two winners on either side face each other across the card.
    panel->playerIceSke =
        Portrait("Ice", root, "girl", "girl_win_sword_2", {200, 240}, {330, 40}, true);
    Picture("EarnedCoin", root, "art/ui/hud/icon_coin", {80, 80}, {-110, 110});
    panel->currentCoinEarnStepValueText =
        Label("Earned", root, "+0", 64, {40, 110}, {0.75f, 0.4f, 0.05f, 1}, {300, 90});

    RectTransform* win = Rect("WinPopup", root, {0.5f, 0.5f}, {900, 420}, {0, -150});
    panel->winPopup = &win->gameObject();
    RectTransform* offer = Rect("CoinAdsReward", win, {0.5f, 0.5f}, {560, 110}, {0, 110});
    panel->coinAdsReward = &offer->gameObject();
    Picture("Coin", offer, "art/ui/hud/icon_coin", {80, 80}, {-150, 0});
    panel->coinAdsRewardValueText =
        Label("Value", offer, "+5000", 64, {60, 0}, {0.75f, 0.4f, 0.05f, 1}, {360, 90});
    panel->getAdsRewardButton =
        Button("GetAdsRewardButton", win, "art/ui/hud/btn_pill_green", {420, 130}, {0, -20});
    Picture("Video", RectOf(panel->getAdsRewardButton.Get()), "art/ui/hud/icon_video", {80, 80},
            {-120, 0});
    Label("Claim", RectOf(panel->getAdsRewardButton.Get()), "领取", 52, {40, 0}, kWhite, {240, 80});

    // Has the same place and size as the win popup, so the two are alternatives and must not be
    // active together.
    RectTransform* lose = Rect("LosePopup", root, {0.5f, 0.5f}, {900, 420}, {0, -150});
    panel->losePopup = &lose->gameObject();
    panel->x2CoinRewardButton =
        Button("X2CoinRewardButton", lose, "art/ui/hud/btn_pill_green", {420, 130}, {0, 90});
    Picture("Video", RectOf(panel->x2CoinRewardButton.Get()), "art/ui/hud/icon_video", {80, 80},
            {-130, 0});
    panel->xRewardCoinValueBtnText = Label("Value", RectOf(panel->x2CoinRewardButton.Get()), "+0",
                                           52, {40, 0}, kWhite, {260, 80});
    // Sits exactly on the double-coin button, so just one of these two may be visible at a time.
    panel->replayButton =
        Button("ReplayButton", lose, "art/ui/hud/btn_pill_orange", {420, 130}, {0, 90});
    Picture("Replay", RectOf(panel->replayButton.Get()), "art/ui/hud/icon_replay", {80, 80},
            {-110, 0});
    Label("Again", RectOf(panel->replayButton.Get()), "重玩", 52, {40, 0}, kWhite, {240, 80});

    // A child of the root and not of a popup, so it is there for both a win and a loss.
    panel->noThanksButton = Button("NoThanksButton", root, "", {360, 90}, {0, -290});
    // Alpha 0 hides the image, which stays in place as the click area; only the label is seen.
    panel->noThanksButton->gameObject().GetComponent<ef::ui::Image>()->color = {1, 1, 1, 0};
    Label("Label", RectOf(panel->noThanksButton.Get()), "不用了", 40, {0, 0},
          {0.45f, 0.42f, 0.5f, 1}, {340, 70});
    (void)host;
    return panel;
}

// Built hidden, like the result panel, but it connects its own buttons: they are not stored in any
// field, so this is the only place where their clicks can be attached.
CoinRequestUI* CoinRequestPopup(RectTransform* canvas) {
    RectTransform* root = Stretch("CoinRequestPanel", canvas);
    root->gameObject().SetActive(false);
    auto* popup = root->gameObject().AddComponent<CoinRequestUI>();
    // Covers the whole screen behind the card and takes the clicks that miss it.
    AddImage(Stretch("Dim", root), "", {0.02f, 0.03f, 0.1f, 0.72f});
    Picture("Card", root, "art/ui/hud/panel_card", {760, 560}, {0, 0});
    Label("Title", root, "金币不足", 60, {0, 190}, kInk, {600, 90});
    Picture("Coin", root, "art/ui/hud/icon_coin", {110, 110}, {-120, 50});
    popup->coinText =
        Label("Amount", root, "+1500", 70, {60, 50}, {0.75f, 0.4f, 0.05f, 1}, {320, 100});
    auto* get = Button("GetCoinsButton", root, "art/ui/hud/btn_pill_green", {400, 130}, {0, -120});
    Picture("Video", RectOf(get), "art/ui/hud/icon_video", {80, 80}, {-120, 0});
    Label("Claim", RectOf(get), "领取", 52, {40, 0}, kWhite, {240, 80});
    // The listener holds a Ref, so a click that comes after the popup is gone does nothing.
    get->onClick.AddListener([ref = ef::Ref<CoinRequestUI>(popup)] {
        if (CoinRequestUI* p = ref.Get()) p->GetCoinAdsStickClash();
    });
    auto* close = Button("CloseButton", root, "art/ui/hud/btn_round_red", {100, 100}, {330, 230});
    Picture("Cross", RectOf(close), "art/ui/hud/icon_cross", {56, 56}, {0, 0});
    close->onClick.AddListener([ref = ef::Ref<CoinRequestUI>(popup)] {
        if (CoinRequestUI* p = ref.Get()) p->ClosePanel();
    });
    return popup;
}

void FlyIn(ef::Scene& scene, RectTransform* canvas, RectTransform* coinIcon) {
    // World coins fly to the top bar's coin, which sits near the view's top-right corner.
    ef::GameObject* target = scene.CreateGameObject("WorldCoinTarget");
    // At 180 canvas units to a world unit this is (756, 450), almost the middle of the coin bar at
    // (760, 455). Moving the bar or changing the view height means moving this point too.
    target->transform().SetPosition({4.2f, 2.5f, 0});
    ef::GameObject* host = scene.CreateGameObject("AddItemEffectManager");
    auto* fly = host->AddComponent<ArenaRewardFlyIn>();
    fly->target = target;
    // ArenaRewardFlyIn makes its icons in Awake and only when this layer is set, so it has to be
    // assigned before Awake runs. The popup is created after the layer and is therefore drawn over
    // the flying icons.
    fly->uiCoinLayer = Stretch("CoinFlyLayer", canvas);
    fly->mainCoinBarTarget = coinIcon;
    RectTransform* popup = Rect("RewardCoinPopup", canvas, {0.5f, 0.5f}, {420, 130}, {0, 60});
    // Stays hidden until ShowItemAdd opens it; WaitForLanding closes it again.
    popup->gameObject().SetActive(false);
    AddImage(popup, "art/ui/hud/pill_dark")->raycastTarget = false;
    // The icons start from the centre of this picture, so moving it moves the start of their
    // flight.
    fly->itemImage = RectOf(Picture("Icon", popup, "art/ui/hud/icon_coin", {90, 90}, {-130, 0}));
    fly->itemCountText = Label("Amount", popup, "+0", 60, {40, 0}, kGold, {280, 90});
    fly->rewardCoinPopup = &popup->gameObject();
}

}  // namespace

ef::Status BuildArenaScene(ef::Scene& scene) {
    AddCameraAndBackground(scene);
    AddGameAudio(scene);
    {
        ef::GameObject* host = scene.CreateGameObject("StickClashAudioManager");
        // Added ahead of the audio manager, so the source is already on the object when the
        // manager is created.
        host->AddComponent<ef::AudioSource>();
        auto* arena = host->AddComponent<StickClashAudioManager>();
        // A manifest that does not load is not an error for the scene: it is built all the same,
        // with nothing applied to this manager.
        if (auto manifest = AudioManifest::Load()) manifest->ApplyTo(*arena);
    }
    scene.CreateGameObject("MixSkinManager")->AddComponent<MixSkinManager>();

    // The rules first: they hear each outcome before the fighters and the screen do.
    auto* rules =
        scene.CreateGameObject("GameStickClashManager")->AddComponent<GameStickClashManager>();
    // The girl walks 2.25 units to her attack place, from -3.3 to -1.05, and the boy 2.45, from
    // -2.8 to -0.35. He has the higher sorting order and is drawn in front of her.
    auto* girl = Character<CharacterStickClashGirlController>(scene, "Girl", "girl", -3.3f,
                                                              kGirlAttackX, 10, kFrostTint);
    auto* boy = Character<CharacterStickClashBoyController>(scene, "Boy", "boy", -2.8f, kBoyAttackX,
                                                            11, kFireTint);
    auto* creep =
        Enemy<CreepStickClashController>(scene, "Creep", "creep", kCreepScale, kCreepAttackX, 0.9f);
    auto* boss =
        Enemy<BossStickClashController>(scene, "Boss", "boss", kBossScale, kBossAttackX, 1.6f);
    // The rules were created first, so their links to the fighters can only be made now; until
    // here they are empty.
    rules->characterBoyController = boy;
    rules->characterGirlController = girl;
    rules->enemyController = creep;
    rules->bossController = boss;

    Hud h;
    h.canvas = AddCanvas(scene);
    h.ui = h.canvas->gameObject().AddComponent<StickClashUIManager>();
    // The first child of the canvas, so the box, the panels and the coins created below are drawn
    // over it.
    RectTransform* play = Stretch("GamePlayPanel", h.canvas);
    h.ui->gamePlayPanel = &play->gameObject();
    InfoBox(*h.ui, play, true);
    InfoBox(*h.ui, play, false);
    TopBar(h, play);
    StepMarkers(*h.ui, play);
    HealthBars(*h.ui, play);
    FightAndUpgrade(h, play);

    // Placed on the canvas and not in the play panel, so hiding that panel leaves the box visible.
    // The result panel comes later and covers it.
    RectTransform* box = Rect("RewardBox", h.canvas, {0.5f, 0.5f}, {260, 260}, {0, -60});
    auto* boxSke = box->gameObject().AddComponent<ef::ui::SkeletonImage>();
    boxSke->skeletonName = "ui/rewardbox";
    boxSke->initialAnimation = "close";
    // The box runs on game time, so its animation slows or stops together with the fight.
    boxSke->useUnscaledTime = false;
    rules->boxSkeleton = boxSke;

    h.ui->resultPanel = &ResultPanel(h.canvas->gameObject(), h.canvas)->gameObject();
    h.ui->coinRequestPanel = &CoinRequestPopup(h.canvas)->gameObject();
    // Comes after TopBar, which sets coinIcon, and after the panels, so the coins fly above all of
    // them.
    FlyIn(scene, h.canvas, h.coinIcon);
    return {};
}

}  // namespace ef::game
