/*
 * Builds in code the materials, meshes, effects and object templates that the game shares, all
 * owned by one instance behind Shared. The constructor works in order of dependence: materials and
 * meshes first, then the effects and templates that take their addresses. Those addresses hold
 * because each asset sits in its own unique_ptr for as long as the instance lives.
 */
#include "app/GameAssets.h"

#include <string>

#include "app/ConfettiBurst.h"
#include "app/FloatAway.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Text.h"
#include "game/player/Trails.h"
#include "game/presentation/FloatingTextManager.h"
#include "game/track/ObjectPart.h"

namespace {

struct PaintEntry {
    Paint paint;
    const char* name;
    engine::Color color;
};

// The order of the rows is free, because each material is stored under its own Paint value.
constexpr PaintEntry kPalette[] = {
    {Paint::Ground, "Ground", {0.86f, 0.84f, 0.78f, 1}},
    {Paint::Road, "Road", {0.36f, 0.37f, 0.4f, 1}},
    {Paint::RoadLine, "Road Line", {0.95f, 0.95f, 0.9f, 1}},
    {Paint::CarBody, "Car Body", {0.88f, 0.16f, 0.14f, 1}},
    {Paint::CarCabin, "Car Cabin", {0.18f, 0.22f, 0.3f, 1}},
    {Paint::Wheel, "Wheel", {0.1f, 0.1f, 0.1f, 1}},
    {Paint::Wall, "Wall", {0.95f, 0.55f, 0.15f, 1}},
    {Paint::LargeObstacle, "Large Obstacle", {0.3f, 0.38f, 0.6f, 1}},
    {Paint::SmallObstacle, "Small Obstacle", {0.7f, 0.42f, 0.2f, 1}},
    {Paint::Decor, "Decor", {0.3f, 0.62f, 0.3f, 1}},
    {Paint::Coin, "Coin", {1.0f, 0.8f, 0.1f, 1}},
    {Paint::Oil, "Oil", {0.08f, 0.07f, 0.1f, 1}},
    {Paint::Water, "Water", {0.25f, 0.55f, 0.95f, 1}},
    {Paint::OilTrail, "Oil Trail", {0.1f, 0.1f, 0.1f, 1}},
    {Paint::WaterTrail, "Water Trail", {0.5f, 0.75f, 1.0f, 1}},
    {Paint::Smoke, "Smoke", {0.6f, 0.6f, 0.6f, 1}},
};
// Compares the number of rows only. A Paint listed twice in place of another would pass and leave
// the other without a material, so each has to appear exactly once.
static_assert(std::size(kPalette) == static_cast<size_t>(Paint::Count));

}  // namespace

GameAssets& GameAssets::Shared() {
    // Built on first use, after the object table it registers in, so it is torn down first.
    static GameAssets assets;
    return assets;
}

GameAssets::GameAssets() {
    for (const PaintEntry& e : kPalette) {
        auto m = std::make_unique<engine::Material>(e.name);
        m->color = e.color;
        paints_[Index(e.paint)] = std::move(m);
    }
    // Has to come before BuildInterfaceTemplates, which takes the cube's address for the confetti.
    meshes_[Index(MeshKind::Cube)] = std::make_unique<engine::Mesh>("Cube");
    meshes_[Index(MeshKind::Coin)] = std::make_unique<engine::Mesh>("Coin");
    meshes_[Index(MeshKind::Sphere)] = std::make_unique<engine::Mesh>("Sphere");

    // Oil makes the car faster and twitchier; water slows it and dulls the steering.
    oil_ = std::make_unique<Effect>("Oil");
    // The sound routing knows oil by this exact name; any other name sounds like water.
    oil_->effectName = "oil";
    // The speed and steering numbers are differences, which CarModel adds to the car's values and
    // takes off again after the duration. A car with a top speed of 20 would do 26 on oil and 15
    // on water.
    oil_->maxSpeed = 6.0f;
    oil_->turningSpeed = 1.0f;
    oil_->duration = 3.0f;
    oil_->trailColor = &MaterialOf(Paint::OilTrail);
    water_ = std::make_unique<Effect>("Water");
    water_->effectName = "water";
    water_->maxSpeed = -5.0f;
    water_->turningSpeed = -0.6f;
    water_->duration = 2.5f;
    water_->trailColor = &MaterialOf(Paint::WaterTrail);

    trail_ = std::make_unique<engine::Template>("Trail");
    trail_->Root().AddComponent<Trails>();
    for (int i = 0; i < 4; ++i) {
        engine::SceneObject& t = trail_->AddObject("Trail " + std::to_string(i));
        // One trail near each corner: even i is left and odd i right, the first two at the back (z
        // -1.2) and the last two at the front (z 1.0). Trail 1 is therefore back right.
        t.localPosition = {i % 2 == 0 ? -0.7f : 0.7f, 0.05f, i < 2 ? -1.2f : 1.0f};
        t.AddComponent<engine::TrailRenderer>().time = 5.0f;
    }

    burst_ = std::make_unique<engine::Template>("Burst");
    burst_->Root().AddComponent<ObjectPart>();
    engine::SceneObject& particles = burst_->AddObject("Particles");
    auto& emitter = particles.AddComponent<engine::ParticleEmitter>();
    // Pieces of a smashed obstacle, thrown up and out, falling back.
    emitter.burst = 16;
    // With no steady rate, the burst of 16 is the only source of pieces.
    emitter.rate = 0;
    emitter.lifetime = 0.8f;
    emitter.duration = 0.1f;
    emitter.startSpeed = 6;
    emitter.spread = 75;
    emitter.gravity = 14;
    emitter.startSize = 0.35f;
    emitter.endSize = 0.15f;
    particles.AddComponent<engine::ParticleRenderer>();

    BuildInterfaceTemplates();
}

// Runs at the end of the constructor because the confetti needs finished meshes and materials.
void GameAssets::BuildInterfaceTemplates() {
    confetti_ = std::make_unique<engine::Template>("Confetti");
    confetti_->Root().AddComponent<ConfettiBurst>();
    constexpr Paint kColours[] = {Paint::Coin,  Paint::CarBody,  Paint::Water,
                                  Paint::Decor, Paint::RoadLine, Paint::Wall};
    for (int i = 0; i < 18; ++i) {
        engine::SceneObject& piece = confetti_->AddObject("Piece");
        // Squashes the shared cube into a thin square flake.
        piece.localScale = {0.22f, 0.22f, 0.04f};
        // Each piece is turned further than the last so that the flakes do not lie alike. The
        // first angle comes full circle at piece 9 (9 x 40 = 360), but the second is then 225, so
        // it still differs from piece 0.
        piece.SetLocalEulerAngles({static_cast<float>(i * 40), static_cast<float>(i * 25), 0});
        piece.AddComponent<engine::MeshFilter>().sharedMesh = &MeshOf(MeshKind::Cube);
        // The remainder walks through the six colours in turn, so 18 pieces give three of each.
        piece.AddComponent<engine::MeshRenderer>().material =
            &MaterialOf(kColours[static_cast<size_t>(i) % std::size(kColours)]);
    }

    // Makes one floating-text template and hands its ownership to the caller. The text and the
    // behaviours that time, bounce and move it all sit on the root object.
    auto label = [](const char* name, const char* text, int32_t size, engine::Color color,
                    float seconds, float lift, float rise) {
        auto t = std::make_unique<engine::Template>(name);
        engine::SceneObject& root = t->Root();
        // Inside the body this name hides the lambda's own.
        auto& label = root.AddComponent<engine::Text>();
        label.text = text;
        label.fontSize = size;
        label.color = color;
        root.AddComponent<FloatingTextBehaviour>().durationInSeconds = seconds;
        root.AddComponent<TextBounce>();
        auto& motion = root.AddComponent<FloatAway>();
        motion.lift = lift;
        motion.rise = rise;
        return t;
    };
    const engine::Color gold{1.0f, 0.86f, 0.25f, 1.0f};
    // The "+10" is literal text, not worked out from a coin's worth, so the two have to be kept in
    // step by hand.
    coinText_ = label("Coin Text", "+10", 60, gold, 0.6f, 1.2f, 3.0f);
    // Stays longer than the coin's text (1.6 s against 0.6 s), with no lift and a smaller rise.
    highScoreText_ = label("High Score Text", "New High Score!", 40, gold, 1.6f, 0.0f, 0.8f);
}
