/*
 * Checks how TrackSections sorts a catalogue into groups by difficulty and draws sections at
 * random. The fixture seeds the random numbers and fills a catalogue; tests sort it, draw many
 * times and compare the counts by name with the shares they expect. A draw from a band needs the
 * catalogue sorted first, while one with a bound below one does not. Sorting also counts the
 * blocking pieces and movers that the weighted draw goes by.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "game/track/ObstacleMoveBehaviour.h"
#include "game/track/ObstacleRotatationBehaviour.h"
#include "game/track/TrackSections.h"
#include "tests/game/track/TrackCatalogue.h"

namespace {

using Names = std::vector<std::string>;

std::string NameOf(const engine::Ref<TrackSection>& s) {
    return s ? s->sceneObject().Name() : "<none>";
}

Names NamesOf(const TrackSections::SectionList* list) {
    Names out;
    if (list)
        for (const auto& s : *list)
            out.push_back(NameOf(s));
    return out;
}

// Two groups of different sizes, and two sections outside every group.
struct TrackSectionsDraw : ::testing::Test {
    test::TrackCatalogue c;
    void SetUp() override {
        // Seeded before anything is drawn, so that the counts, and with them the tolerance checks,
        // come out the same on each run.
        engine::Random::Seed(7);
        c.Add("B", 2, 10);
        c.Add("A", 1, 10);
        c.Add("Zero", 0, 10);
        c.Add("C", 2, 10);
        c.Add("Five", 5, 10);
        c.Add("Seven", 7, 10);
        c.Add("D", 2, 10);
    }
    // Takes the upper bound first, as GetRandomSection does. A name that was not drawn has no key,
    // so the size of the result is the number of different outcomes, a draw of no section
    // included.
    std::map<std::string, int> Draw(int maxDifficulty, int minDifficulty, int n) {
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i)
            ++counts[NameOf(c.sections.GetRandomSection(maxDifficulty, minDifficulty))];
        return counts;
    }
};

}  // namespace

TEST_F(TrackSectionsDraw, SortTracksGroupsByDifficultyInCatalogueOrder) {
    for (auto* slot : c.sections.difficultyLists)
        EXPECT_EQ(slot, nullptr) << "no groups before sorting";
    c.sections.SortTracks();
    c.sections.SortTracks();  // sorting again starts from empty groups
    // Slot i holds difficulty i + 1: A with 1 is in slot 0, Five with 5 in slot 4. Zero and Seven
    // fit no slot. B, C and D keep the order they were added in, although other sections lie
    // between them.
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[0]), (Names{"A"}));
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[1]), (Names{"B", "C", "D"}));
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[2]), (Names{}));
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[3]), (Names{}));
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[4]), (Names{"Five"}));
    EXPECT_EQ(NamesOf(c.sections.difficultyLists[5]), (Names{}));
    EXPECT_EQ(c.sections.difficultyLists[1], &c.sections.difficulty2);
}

TEST_F(TrackSectionsDraw, ABandDrawsEachOfItsSectionsEquallyOften) {
    c.sections.SortTracks();
    const int n = 4000;
    // Each of the four is due 4000 / 4 = 1000 draws, give or take 200. Picking a group first and a
    // section second would fail: A, alone in its group, would get about 2000, and B, C and D about
    // 667 each.
    const auto counts = Draw(2, 1, n);
    ASSERT_EQ(counts.size(), 4u) << "only A, B, C and D lie in the band 1 to 2";
    for (const char* name : {"A", "B", "C", "D"}) {
        ASSERT_TRUE(counts.count(name)) << name;
        EXPECT_NEAR(counts.at(name), n / 4, n / 20) << name;
    }
    // A band beyond the sixth group takes only the groups that exist.
    EXPECT_EQ(Draw(7, 5, 50), (std::map<std::string, int>{{"Five", 50}}));
}

TEST_F(TrackSectionsDraw, ABoundBelowOneDrawsFromTheWholeCatalogue) {
    c.sections.SortTracks();
    // Pairs are upper then lower bound: only the upper below one, only the lower, then both. Over
    // 2000 draws each of the seven sections is due about 286, so a missing name means it was not
    // in the pool.
    for (auto [maxD, minD] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{-1, -1}}) {
        const auto counts = Draw(maxD, minD, 2000);
        EXPECT_EQ(counts.size(), 7u) << "(" << maxD << ", " << minD << ")";
        EXPECT_GT(counts.count("Zero"), 0u);
        EXPECT_GT(counts.count("Seven"), 0u) << "out-of-group sections only come this way";
    }
    // Unsorted, the whole catalogue still draws.
    test::TrackCatalogue fresh;
    fresh.Add("Only", 3, 10);
    EXPECT_EQ(NameOf(fresh.sections.GetRandomSection(0, 0)), "Only");
}

TEST_F(TrackSectionsDraw, AnEmptyPoolLogsTheBandAndGivesNoSection) {
    struct Case {
        int maxDifficulty, minDifficulty;
        bool sorted;
        const char* error;
    };
    // Bounds are stored upper first but logged lower first, so {4, 3} reads 3 to 4. The last band
    // would hold both sections once sorted; unsorted it finds nothing and does not fall back on
    // the whole catalogue.
    const Case cases[] = {
        {2, 3, true, "no track section for difficulty 3 to 2"},   // upper bound below lower
        {4, 3, true, "no track section for difficulty 3 to 4"},   // empty groups
        {6, 5, true, "no track section for difficulty 5 to 6"},   // empty top groups
        {8, 7, true, "no track section for difficulty 7 to 8"},   // beyond the six groups
        {2, 1, false, "no track section for difficulty 1 to 2"},  // not sorted yet
    };
    for (const Case& k : cases) {
        test::TrackCatalogue fresh;
        fresh.Add("A", 1, 10);
        fresh.Add("B", 2, 10);
        if (k.sorted) fresh.sections.SortTracks();
        engine::LogCapture log;
        EXPECT_FALSE(fresh.sections.GetRandomSection(k.maxDifficulty, k.minDifficulty)) << k.error;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, k.error), 1) << k.error;
        EXPECT_EQ(log.Entries().size(), 1u) << k.error;
    }
    test::TrackCatalogue empty;
    empty.sections.SortTracks();
    engine::LogCapture log;
    EXPECT_FALSE(empty.sections.GetRandomSection(0, 1));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no track section in the catalogue"));
}

// The counts the late run weighs by, at any depth of the template; sorting again (every run's
// start does) neither counts a piece twice nor loses one.
TEST(TrackSectionsCount, SortingCountsBlockingPiecesAndMoversOnceAtAnyDepth) {
    test::TrackCatalogue c;
    TrackSection& s = c.Add("Busy", 3, 20);
    engine::SceneObject& root = s.sceneObject();
    auto piece = [](engine::SceneObject& parent, const char* tag) -> engine::SceneObject& {
        auto child = std::make_unique<engine::SceneObject>(nullptr, tag);
        child->SetTag(tag);
        engine::SceneObject& made = *child;
        parent.AdoptChild(std::move(child));
        return made;
    };
    piece(root, "Large Object");
    engine::SceneObject& group = piece(root, "Untagged");
    // Small Object counts both as a blocking piece and as a mover. With Large Object that makes 2
    // blocking pieces, and with the rotating piece below 2 movers; the Untagged group adds to
    // neither.
    piece(group, "Small Object").AddComponent<ObstacleMoveBehaviour>();
    piece(piece(group, "Untagged"), "Untagged").AddComponent<ObstacleRotatationBehaviour>();
    TrackSection& bare = c.Add("Bare", 3, 20);
    for (int sorts = 1; sorts <= 3; ++sorts) {
        SCOPED_TRACE(sorts);
        c.sections.SortTracks();
        EXPECT_EQ(s.blockingPieces, 2);
        EXPECT_EQ(s.movers, 2);
        EXPECT_EQ(bare.blockingPieces, 0);
        EXPECT_EQ(bare.movers, 0);
    }
}

// The late run's draw: at no pressure the sections above the last band never come and the rest
// come equally; at full pressure the late ones come with their weight, and a section with more
// blocking pieces and movers comes more often, in proportion to its weight.
TEST_F(TrackSectionsDraw, TheLateRunsDrawFollowsPressureAndBusyness) {
    test::TrackCatalogue late;
    late.Add("Plain", 4, 10);
    late.Add("Busy", 5, 10);
    late.Add("Late", 6, 10);
    late.sections.SortTracks();
    TrackSection& busy = *late.sections.difficulty5.front();
    // Set by hand after the sort, because sorting counts afresh from the template and Busy has no
    // children.
    busy.blockingPieces = 3;
    busy.movers = 2;
    LateRun run;
    run.lateWeight = 2.0f;
    run.blockerWeight = 0.5f;
    run.moverWeight = 1.0f;
    auto draw = [&](float pressure, int n) {
        std::map<std::string, int> counts;
        for (int i = 0; i < n; ++i)
            ++counts[NameOf(late.sections.GetWeightedSection(6, 4, 5, run, pressure))];
        return counts;
    };
    struct Case {
        float pressure;
        std::map<std::string, float> weights;  // expected, before normalising
    };
    const Case cases[] = {
        {0.0f, {{"Plain", 1.0f}, {"Busy", 1.0f}}},
        // Busy: 1 + 1 * (3 * 0.5 + 2 * 1); Late: 1 * 1 * 2.
        {1.0f, {{"Plain", 1.0f}, {"Busy", 4.5f}, {"Late", 2.0f}}},
        // Busy: 1 + 0.5 * 3.5; Late: 1 * 0.5 * 2.
        {0.5f, {{"Plain", 1.0f}, {"Busy", 2.75f}, {"Late", 1.0f}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.pressure);
        const int n = 6000;
        const auto counts = draw(k.pressure, n);
        // At no pressure Late is not among the weights, so a single draw of it would make the
        // sizes differ.
        EXPECT_EQ(counts.size(), k.weights.size());
        float total = 0.0f;
        for (const auto& [name, w] : k.weights)
            total += w;
        for (const auto& [name, w] : k.weights) {
            ASSERT_TRUE(counts.count(name)) << name;
            // At full pressure the weights add up to 7.5, so of 6000 draws Plain is due 800, Busy
            // 3600 and Late 1600, each within 150.
            EXPECT_NEAR(counts.at(name), n * w / total, n / 40) << name;
        }
    }
}
