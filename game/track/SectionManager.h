// SectionManager: keeps the endless track about the car. On creation it lays the starting
// section (ending at z = 0) and startingCount random sections end to end along z; every frame
// it spawns one section when the car is within spawnDistance of the track's end and removes
// the oldest once the car is past the middle of the second. Each section is drawn from the
// difficulty band DifficultyRange(currentDifficulty) and mirrored (negative x scale) on a coin
// flip. Difficulty rises on each score goal and returns to 1, with a fresh track, when the
// reset's fade completes. With a track seed (the daily track) the sections, their mirroring and
// their movers' speeds come from a generator of the track's own, reseeded at every respawn, so
// a seed lays the same track whatever else draws from the shared generator during a run, and
// each section's band follows its place on the track, not the score: the score's goals read as
// distances from z = 0, so coins and steering cannot change the sections laid further on. Past
// the last band the late run (LateRun) rises with the distance
// from where that band's first section was laid: the car's speed and the draw's weights.
//
//   auto& m = scene.CreateObject("Track").AddComponent<SectionManager>();
//   m.sections = &catalogue;  m.startingSection = &startTemplateSection;  m.car = &car;
//   m.startingCount = 3;  m.spawnDistance = 120;
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/events/Subscriptions.h"
#include "engine/platform/Random.h"
#include "game/player/PlayerController.h"
#include "game/track/LateRun.h"
#include "game/track/TrackSection.h"
#include "game/track/TrackSections.h"

class SectionManager : public engine::Component {
    ENGINE_COMPONENT(SectionManager)
public:
    engine::Ref<TrackSections> sections;
    std::vector<engine::Ref<TrackSection>> spawnedSections;  // oldest first
    engine::Ref<engine::SceneObject> car;
    int32_t nextSpawnPositionZ = 0;  // world z of the track's end
    int32_t startingCount = 0;
    engine::Ref<TrackSection> startingSection;
    float spawnDistance = 0.0f;
    int32_t currentDifficulty = 1;
    int32_t maxDifficulty = 3;  // at most 5: the sixth group is the late run's
    engine::Ref<LateRun> lateRun;
    engine::Ref<PlayerController> driver;     // the car's, for the late run's speed
    float lateFromZ = -1.0f;                  // where the last band began; < 0: not reached
    engine::Ref<TrackSection> lessonSection;  // laid instead of drawn while lessonSectionsLeft
    int32_t lessonSectionsLeft = 0;

    engine::Ref<TrackSections> Sections() const { return sections; }
    const std::vector<engine::Ref<TrackSection>>& SpawnedSections() const {
        return spawnedSections;
    }
    engine::Ref<engine::SceneObject> Car() const { return car; }
    int32_t NextSpawnPositionZ() const { return nextSpawnPositionZ; }
    int sectionCount() const;
    engine::Vector2Int difficultyRange() const { return DifficultyRange(currentDifficulty); }

    // (max(diff - 1, 1), min(diff + 1, maxDifficulty)).
    engine::Vector2Int DifficultyRange(int32_t diff) const;
    void SpawnSection(const TrackSection& section);
    void SpawnInitialGroup();
    void ClearSpawned();
    void RespawnSections();
    void IncreaseDifficulty();
    // The difficulty of a section laid at z on a seeded track: one more per score goal at or
    // before z, up to maxDifficulty.
    int32_t DifficultyAtPlace(int32_t z) const;
    // nullopt: the shared generator. Takes effect at the next respawn.
    void SetTrackSeed(std::optional<uint64_t> seed) { trackSeed_ = seed; }
    std::optional<uint64_t> TrackSeed() const { return trackSeed_; }
    // The first-run lesson's stretch: `sections` of `stretch` after the starting section, at once
    // (BeginLesson lays the track again) or from the next fresh track (QueueLesson). A seeded
    // track lays none: the stretch waits for the next unseeded one.
    void BeginLesson(const engine::Ref<TrackSection>& stretch, int32_t sections);
    void QueueLesson(const engine::Ref<TrackSection>& stretch, int32_t sections);
    void EndLesson() { lessonSectionsLeft = 0; }
    // The late run's pressure at world z (0 before the last band).
    float PressureAt(float z) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFrame() override;

private:
    // One section from the current band; none when the band has no section.
    void SpawnRandomSection();
    void SpawnStartingGroup();

    std::optional<uint64_t> trackSeed_;
    bool laidFromSeed_ = false;  // the track laid now came from a track seed
    engine::RandomGenerator trackRandom_;

    engine::Subscriptions subscriptions{*this};  // cleared on disable and destroy
};
