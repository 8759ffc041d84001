// example_render: one scene that uses every part of engine/render.
//
//   example_render                      a 1280x720 window until closed
//   example_render --frames 120         120 frames of 1/60 s, then exit
//   example_render --headless --frames 30 --screenshot out.png
//                                       no window; frame 30 drawn in software to out.png
//   --screenshot-frame N                which frame to save (default: the last one)
//   --content DIR                       another content folder
//   --require-window                    fail (exit 2) instead of falling back to headless
//
// The red square at the top-left (world -7.5, 3.5; pixels 64..136 x 72..144 at 1280x720) is a
// fixed marker that the end-to-end test looks for.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/examples/common/ExampleHost.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Display.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteLibrary.hpp"
#include "engine/render/SpriteMask.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/runtime/Runtime.hpp"
#include "engine/scene/GameObject.hpp"
#include "engine/time/Time.hpp"

namespace {

using namespace ef;

// Scrolls a sprite's image sideways: water, conveyor belts, clouds.
class ScrollTexture : public Component {
    EF_COMPONENT(ScrollTexture)
  public:
    Vec2 speed{0.25f, 0};  // image widths per second
    void Update() override {
        offset_ += speed * Time::DeltaTime();
        if (auto* sr = gameObject().GetComponent<SpriteRenderer>())
            sr->material().SetTextureOffset("_MainTex", offset_);
    }

  private:
    Vec2 offset_;
};

// Moves its object back and forth along x.
class Sway : public Component {
    EF_COMPONENT(Sway)
  public:
    float amplitude = 0.6f;  // world units
    float period = 2.0f;     // seconds
    void Start() override { origin_ = transform().position(); }
    void Update() override {
        const float t = float(Time::SinceStart());
        transform().SetPosition(origin_ + Vec3{amplitude * std::sin(t * 2 * kPi / period), 0, 0});
    }

  private:
    Vec3 origin_;
};

Status BuildScene(Scene& s) {
    examples::AddCamera(s, {0, 0, -10}, 5, {0.08f, 0.10f, 0.18f, 1});  // 10 world units tall

    // Ground: a 1 x 0.5 unit tile repeated across the bottom, on the "Ground" layer.
    SpriteRenderer* ground =
        examples::AddSprite(s, "Ground", "art/engine/examples/ground", {0, -4.25f, 0}, 0, "Ground");
    ground->drawMode = SpriteDrawMode::Tiled;
    ground->size = {18, 1.5f};

    // Water that flows: texture offset scrolling with wrap-around.
    SpriteRenderer* water = examples::AddSprite(s, "Water", "art/engine/examples/water",
                                                {5.5f, -3.25f, 0}, 1, "Ground");
    water->transform().SetLocalScale({2, 1, 1});
    water->gameObject().AddComponent<ScrollTexture>();

    // Crates, one tilted and see-through.
    examples::AddSprite(s, "Crate", "art/engine/examples/crate", {-2, -3, 0});
    examples::AddSprite(s, "Crate", "art/engine/examples/crate", {-1, -3, 0});
    SpriteRenderer* top =
        examples::AddSprite(s, "Crate", "art/engine/examples/crate", {-1.5f, -2, 0}, 1);
    top->transform().SetLocalRotation(12);
    top->color = {1, 1, 1, 0.75f};

    // The two characters; the ice one faces left.
    examples::AddSprite(s, "Ember", "art/engine/examples/ember", {-5, -2.9f, 0}, 2);
    SpriteRenderer* frost =
        examples::AddSprite(s, "Frost", "art/engine/examples/frost", {-3.6f, -2.9f, 0}, 2);
    frost->flipX = true;

    // A door whose mask shows the character walking in only inside the frame.
    SpriteRenderer* door =
        examples::AddSprite(s, "Door", "art/engine/examples/door", {3, -2.7f, 0}, 0);
    auto* mask = door->gameObject().AddComponent<SpriteMask>();
    mask->sprite = door->sprite;
    SpriteRenderer* walker =
        examples::AddSprite(s, "Walker", "art/engine/examples/ember", {3, -2.9f, 0}, 3);
    walker->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    walker->gameObject().AddComponent<Sway>();

    // A rope and a light beam.
    GameObject* rope = s.CreateGameObject("Rope");
    auto* ropeLine = rope->AddComponent<LineRenderer>();
    ropeLine->positions = {{-1.5f, 5, 0}, {-1.2f, 3, 0}, {-1.5f, -1.5f, 0}};
    ropeLine->SetWidth(0.08f);
    ropeLine->SetColor({0.85f, 0.75f, 0.55f, 1});
    GameObject* beam = s.CreateGameObject("Beam");
    auto* beamLine = beam->AddComponent<LineRenderer>();
    beamLine->positions = {{-8, 1, 0}, {8, 2, 0}};
    beamLine->startWidth = 0.15f;
    beamLine->endWidth = 0.4f;
    beamLine->startColor = {1, 0.95f, 0.4f, 1};
    beamLine->endColor = {1, 0.4f, 0.1f, 0.2f};

    // Embers from a torch: a steady rate, a burst at the start of every cycle.
    GameObject* torch = s.CreateGameObject("Torch");
    torch->transform().SetPosition({-6.5f, -3.5f, 0});
    auto* embers = torch->AddComponent<ParticleSystem>();
    embers->rateOverTime = 40;
    embers->bursts = {{0, 25}};
    embers->duration = 2;
    embers->startLifetime = {0.8f, 1.5f};
    embers->startSpeed = {1.2f, 2.5f};
    embers->startSize = {0.12f, 0.25f};
    embers->coneAngle = 20;
    embers->radius = 0.2f;
    embers->gravity = {0, 0.5f};
    embers->colorOverLifetime = {
        {0, {1, 0.9f, 0.4f, 1}}, {0.6f, {1, 0.4f, 0.1f, 0.8f}}, {1, {0.6f, 0.1f, 0, 0}}};
    embers->sizeOverLifetime = {{0, 1}, {1, 0.3f}};
    embers->randomSeed = 42;

    // The fixed marker, always in front.
    examples::AddSprite(s, "Marker", "art/engine/examples/marker", {-7.5f, 3.5f, 0}, 0, "UI");
    return {};
}

// The interface layer: screen-pixel drawing after the world.
void DrawOverlay(DrawList& dl) {
    const float w = dl.width();
    const Rect panel{w - 520, 20, 500, 150};
    dl.DrawRect(panel, {0, 0, 0, 0.55f});
    dl.DrawRectOutline(panel, {1, 0.8f, 0.3f, 1}, 2);
    dl.DrawText("Ember & Frost: render example", 26, Color::White(),
                {panel.x + 16, panel.y + 12, panel.width - 32, 40}, TextAlignment::UpperLeft);
    dl.DrawText("关卡 继续 皮肤", 36, {1, 0.85f, 0.3f, 1},
                {panel.x + 16, panel.y + 50, panel.width - 32, 50}, TextAlignment::MiddleCenter);
    dl.DrawText("Sprites, a line, a mask, particles and text, all from SVG and fontconfig.", 16,
                {0.8f, 0.85f, 1, 1}, {panel.x + 16, panel.y + 104, panel.width - 32, 40},
                TextAlignment::UpperLeft, true);
    // A countdown ring: a radial fill of a sprite, as the interface's timers use.
    static const SpritePtr crate = [] {
        SpriteImport import;
        import.rasterScale = 0.64f;  // drawn 64 pixels wide on screen
        return SpriteLibrary::Load("art/engine/examples/crate", import);
    }();
    SpriteDrawOptions fill;
    fill.fillMethod = FillMethod::Radial360;
    fill.fillAmount = float(std::fmod(Time::SinceStart() / 4.0, 1.0));
    dl.DrawSprite(*crate, {w - 100, 190, 64, 64}, Color::White(), fill);
}

}  // namespace

int main(int argc, char** argv) {
    auto options = examples::ParseExampleArgs(argc, argv, "example_render");
    if (!options) return 1;
    examples::ExampleHost host;
    if (Status st = host.Start(*options, "RenderExample", BuildScene); !st) {
        log::Errorf("example_render: {}", st.error());
        return options->requireWindow ? 2 : 1;
    }
    host.render()->AddOverlayPass(DrawOverlay);
    log::Infof("example_render: backend {}", host.render()->backend().name());
    return host.Run();
}
