#include "game/track/SectionManager.h"

#include <algorithm>

#include "engine/platform/Random.h"
#include "engine/reflect/FieldVisitor.h"
#include "game/presentation/UserInterfaceManager.h"
#include "game/score/ScoreTracker.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"

namespace {

// Movers draw their speed as they are laid; the late run scales what they drew.
void QuickenMovers(engine::SceneObject& o, float factor) {
    for (const auto& child : o.Children()) {
        if (auto* slider = child->GetComponent<ObstacleMoveBehaviour>()) slider->speed *= factor;
        if (auto* arm = child->GetComponent<ObstacleRotatationBehaviour>()) arm->speed *= factor;
        QuickenMovers(*child, factor);
    }
}

}  // namespace

namespace {

// While it lives, the shared generator draws from `own` (when there is one): the code that
// picks sections and the movers' speeds reads the shared one.
class DrawsFrom {
public:
    DrawsFrom(bool active, engine::RandomGenerator& own) : active_(active), own_(own) {
        if (!active_) return;
        shared_ = engine::Random::State();
        engine::Random::SetState(own_.State());
    }
    ~DrawsFrom() {
        if (!active_) return;
        own_.SetState(engine::Random::State());
        engine::Random::SetState(shared_);
    }
    DrawsFrom(const DrawsFrom&) = delete;
    DrawsFrom& operator=(const DrawsFrom&) = delete;

private:
    bool active_;
    engine::RandomGenerator& own_;
    engine::RandomGenerator::StateData shared_{};
};

}  // namespace

void SectionManager::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "sections", sections);
    engine::Visit(v, "spawnedSections", spawnedSections);
    engine::Visit(v, "car", car);
    engine::Visit(v, "nextSpawnPositionZ", nextSpawnPositionZ);
    engine::Visit(v, "startingCount", startingCount);
    engine::Visit(v, "startingSection", startingSection);
    engine::Visit(v, "spawnDistance", spawnDistance);
    engine::Visit(v, "currentDifficulty", currentDifficulty);
    engine::Visit(v, "maxDifficulty", maxDifficulty);
    engine::Visit(v, "lateRun", lateRun);
}

int SectionManager::sectionCount() const {
    return sections ? static_cast<int>(sections->sectionTemplates.size()) : 0;
}

engine::Vector2Int SectionManager::DifficultyRange(int32_t diff) const {
    // One level either side, kept within 1 and maxDifficulty: with a maximum of 5, difficulty 1
    // gives 1 to 2, 3 gives 2 to 4, and 5 gives 4 to 5.
    return {std::max(diff - 1, 1), std::min(diff + 1, maxDifficulty)};
}

void SectionManager::OnCreate() {
    spawnedSections.reserve(16);  // a handful live at once: none is added by growing the list
    if (car) driver = car->GetComponent<PlayerController>();
    SpawnInitialGroup();
}

float SectionManager::PressureAt(float z) const {
    if (!lateRun || lateFromZ < 0.0f) return 0.0f;
    return lateRun->Pressure(z - lateFromZ);
}

void SectionManager::OnEnable() {
    subscriptions.Add<&SectionManager::RespawnSections>(UserInterfaceManager::OnFadeComplete, this);
    subscriptions.Add<&SectionManager::IncreaseDifficulty>(ScoreTracker::OnScoreReached, this);
}

void SectionManager::SpawnSection(const TrackSection& section) {
    engine::SceneObject& o = scene()->Instantiate(
        section.sceneObject(), {0.0f, 0.0f, static_cast<float>(nextSpawnPositionZ)},
        engine::kIdentity);
    // Movers on a mirrored section follow mirrored paths: their waypoints are local.
    if (engine::Random::Range(0, 2) == 1)
        o.SetLocalScale({-o.localScale().x, o.localScale().y, o.localScale().z});
    TrackSection* spawned = o.GetComponent<TrackSection>();
    spawnedSections.emplace_back(spawned);
    nextSpawnPositionZ += spawned->zLength;
}

void SectionManager::QueueLesson(const engine::Ref<TrackSection>& stretch, int32_t count) {
    lessonSection = stretch;
    lessonSectionsLeft = stretch ? count : 0;
}

void SectionManager::BeginLesson(const engine::Ref<TrackSection>& stretch, int32_t count) {
    QueueLesson(stretch, count);
    RespawnSections();
}

void SectionManager::SpawnRandomSection() {
    // A seeded track is everyone's: the lesson waits for the next ordinary one.
    if (lessonSectionsLeft > 0 && lessonSection && !laidFromSeed_) {
        --lessonSectionsLeft;
        SpawnSection(*lessonSection);
        return;
    }
    if (!sections) return;
    if (laidFromSeed_) {
        currentDifficulty = DifficultyAtPlace(nextSpawnPositionZ);
        if (currentDifficulty == maxDifficulty && lateFromZ < 0.0f) {
            lateFromZ = static_cast<float>(nextSpawnPositionZ);
        }
    }
    const engine::Vector2Int range = difficultyRange();
    const float pressure = PressureAt(static_cast<float>(nextSpawnPositionZ));
    // Before the late run the draw is the plain one, so seeded runs stay as they were there.
    engine::Ref<TrackSection> s =
        pressure > 0.0f
            ? sections->GetWeightedSection(range.y + 1, range.x, maxDifficulty, *lateRun, pressure)
            : sections->GetRandomSection(range.y, range.x);
    if (!s) return;
    SpawnSection(*s);
    if (pressure > 0.0f) {
        QuickenMovers(spawnedSections.back()->sceneObject(),
                      1.0f + pressure * lateRun->moverSpeedGain);
    }
}

void SectionManager::SpawnInitialGroup() {
    laidFromSeed_ = trackSeed_.has_value();
    if (laidFromSeed_) trackRandom_.Seed(*trackSeed_);
    const DrawsFrom draws(laidFromSeed_, trackRandom_);
    SpawnStartingGroup();
}

void SectionManager::SpawnStartingGroup() {
    if (sections) sections->SortTracks();
    if (startingSection) {
        nextSpawnPositionZ = -startingSection->zLength;  // the starting section ends at z = 0
        SpawnSection(*startingSection);
    }
    for (int32_t i = 0; i < startingCount; ++i)
        SpawnRandomSection();
}

void SectionManager::OnFrame() {
    if (!car) return;
    const float carZ = car->Position().z;
    if (driver && lateRun && driver->playerActive) {
        driver->SetLateSpeed(PressureAt(carZ) * lateRun->speedGain);
    }
    if (static_cast<float>(nextSpawnPositionZ) - carZ < spawnDistance) {
        const DrawsFrom draws(laidFromSeed_, trackRandom_);
        SpawnRandomSection();
    }

    // The section behind the car stays until the car is halfway through the one it is on.
    if (spawnedSections.size() >= 3) {
        const TrackSection* second = spawnedSections[1].Get();
        if (second && carZ > second->sceneObject().Position().z +
                                 static_cast<float>(second->zLength) * 0.5f) {
            if (TrackSection* oldest = spawnedSections.front().Get()) {
                scene()->Destroy(oldest->sceneObject());
            }
            spawnedSections.erase(spawnedSections.begin());
        }
    }
}

void SectionManager::ClearSpawned() {
    for (const engine::Ref<TrackSection>& s : spawnedSections) {
        if (s) scene()->Destroy(s->sceneObject());
    }
    spawnedSections.clear();
}

void SectionManager::RespawnSections() {
    currentDifficulty = 1;  // every new run starts at 1, whatever the designer's first value
    lateFromZ = -1.0f;
    ClearSpawned();
    SpawnInitialGroup();
}

int32_t SectionManager::DifficultyAtPlace(int32_t z) const {
    int32_t difficulty = 1;
    for (double goal = ScoreTracker::kFirstGoal; difficulty < maxDifficulty && z >= goal;
         goal *= 2.0) {
        ++difficulty;
    }
    return difficulty;
}

void SectionManager::IncreaseDifficulty() {
    if (laidFromSeed_) return;  // the seeded track's band follows its place (DifficultyAtPlace)
    if (currentDifficulty < maxDifficulty) ++currentDifficulty;
    if (currentDifficulty == maxDifficulty && lateFromZ < 0.0f) {
        lateFromZ = static_cast<float>(nextSpawnPositionZ);
    }
}
