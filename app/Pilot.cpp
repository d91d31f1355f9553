#include "app/Pilot.h"

#include "app/CarModel.h"
#include "app/PlanCells.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/RigidBody.h"
#include "engine/time/Time.h"
#include "game/player/Effect.h"
#include "game/player/PlayerController.h"
#include "game/run/FirstRunLesson.h"
#include "game/track/SectionManager.h"

namespace {

constexpr float kStep = kCarStep;
constexpr int kPieceSteps = 5;  // a plan holds its keys for 0.1 s at a time
constexpr size_t kBeam = 160;
// Room a plan would rather keep beyond the margin, and what each step closer costs it.
constexpr float kRoom = 0.3f;
constexpr float kClosePerStep = 0.02f;
constexpr int kMaxPieces = 32;
constexpr size_t kTracked = 128;  // hazards whose touch a plan remembers

struct Style {
    float lookAhead;   // seconds
    int replanSteps;   // physics steps between plans
    float margin;      // room kept from what must not be touched
    float coinWorth;   // against a patch's 1 and a bump's 1
    float middlePull;  // per metre off the middle, at the plan's end
    bool seesPhase;    // reads where a mover will be, not only where it can be
};

Style StyleOf(Pilot::Skill skill) {
    if (skill == Pilot::Skill::Cautious) return {1.0f, 15, 0.35f, 0.0f, 0.05f, false};
    return {2.5f, 10, 0.2f, 1.0f, 0.0f, true};
}

struct Node {
    CarModel car;
    std::array<uint64_t, kTracked / 64> touched{};
    std::array<int8_t, kMaxPieces> turns{};
    float worth = 0;
    int clearSteps = 0;  // steps the plan stays clear
    bool alive = true;

    bool Touched(size_t i) const { return i < kTracked && (touched[i / 64] >> (i % 64)) & 1u; }
    void Touch(size_t i) {
        if (i < kTracked) touched[i / 64] |= uint64_t{1} << (i % 64);
    }
};

// Physics steps run by scaled time `t`, as the scene's accumulator counts them.
int64_t StepsBy(double t) {
    return static_cast<int64_t>(std::floor((t + 1e-9) / kStep));
}

}  // namespace

// A plan's working lists, kept between plans so that re-planning allocates nothing.
struct Pilot::PlanScratch {
    std::vector<Node> beam, next;
    PlanCells cells;
    std::vector<bool> taken;
};

Pilot::Pilot(Skill skill) : skill_(skill), scratch_(std::make_unique<PlanScratch>()) {
    running_.reserve(16);  // the effects in force at once: driving onto a patch allocates nothing
}

Pilot::~Pilot() = default;

void Pilot::Step(const engine::Scene& scene) {
    const double now = engine::Time::Now();
    if (now < startAfterSeconds) return;
    if (!car_) car_ = scene.FindComponent<PlayerController>();
    if (!track_) track_ = scene.FindComponent<SectionManager>();
    if (!car_) return;

    if (car_->playerActive) {
        if (!wasDriving_) ++runsStarted_;
        wasDriving_ = true;
        hands_.tapping = false;
        if (skill_ == Skill::Idle || !track_) {
            hands_.LetGo();
            return;
        }
        if (skill_ == Skill::Lesson && FollowLesson()) return;
        FollowEffects(*car_, now);
        // Physics steps done before this frame's steps, and after them: at 60 frames a second
        // a frame runs at most one step, so the keys held now are that step's.
        const int64_t before = StepsBy(now - engine::Time::DeltaTime());
        const int64_t after = StepsBy(now);
        const Style style = StyleOf(skill_);
        if (turns_.empty() || before - planBase_ >= style.replanSteps) Plan(*car_, now, before);
        if (after > before) {
            const auto piece =
                static_cast<size_t>(std::max<int64_t>(0, after - planBase_ - 1) / kPieceSteps);
            const int turn = turns_[std::min(piece, turns_.size() - 1)];
            hands_.Hold(engine::Key::D, turn > 0);
            hands_.Hold(engine::Key::A, turn < 0);
        }
        return;
    }
    running_.clear();
    turns_.clear();
    if (wasDriving_ && stopAfterCrash) {
        hands_.LetGo();
        return;
    }
    // Standing: tap D now and then to move the run cycle on.
    hands_.TapNowAndThen(now, tapEverySeconds);
}

bool Pilot::FollowLesson() {
    const FirstRunLesson* lesson = FirstRunLesson::Instance.Get();
    if (!lesson) return false;
    using Step = FirstRunLesson::Step;
    if (lesson->step() == Step::Turn) {
        hands_.Hold(engine::Key::D, false);
        hands_.Hold(engine::Key::A, true);
    } else if (lesson->step() == Step::Straighten) {
        // Short taps on the side it points to, a frame down and a few up, as a thumb taps.
        constexpr int kFramesBetweenTaps = 5;
        const bool right = lesson->hintedSide() > 0;
        const engine::Key key = right ? engine::Key::D : engine::Key::A;
        hands_.Hold(right ? engine::Key::A : engine::Key::D, false);
        if (right ? hands_.right : hands_.left) {
            hands_.Hold(key, false);
        } else if (++framesSinceTap_ >= kFramesBetweenTaps) {
            hands_.Hold(key, true);
            framesSinceTap_ = 0;
        }
    } else {
        return false;
    }
    turns_.clear();  // the plan starts afresh when the lesson hands over
    return true;
}

// The effects the car is under, with when each began as the pilot saw it.
void Pilot::FollowEffects(const PlayerController& car, double now) {
    for (const engine::Ref<Effect>& e : car.effectType) {
        const Effect* effect = e.Get();
        const auto inForce = std::count(car.effectType.begin(), car.effectType.end(), e);
        const auto known = std::count_if(running_.begin(), running_.end(),
                                         [&](const Running& r) { return r.effect == effect; });
        if (effect && known < inForce) running_.push_back({effect, now + effect->duration});
    }
    std::erase_if(running_, [&](const Running& r) {
        return std::none_of(car.effectType.begin(), car.effectType.end(),
                            [&](const engine::Ref<Effect>& e) { return e.Get() == r.effect; }) ||
               r.endsAt < now - 0.1;
    });
}

namespace {

// Plays piece `p` of a plan (kPieceSteps steps holding `turn`) on the node's car.
void Play(Node& n, int p, int turn, const std::vector<Hazard>& hazards, const Style& style) {
    n.turns[static_cast<size_t>(p)] = static_cast<int8_t>(turn);
    if (p > 0 && turn != n.turns[static_cast<size_t>(p - 1)]) n.worth -= 0.02f;
    for (int s = 0; s < kPieceSteps && n.alive; ++s) {
        const int k = p * kPieceSteps + s + 1;
        const float t = static_cast<float>(k) * kStep;
        n.car.Step(turn, t);
        const engine::Aabb tight = n.car.Box(0.0f), wide = n.car.Box(style.margin),
                           roomy = n.car.Box(style.margin + kRoom);
        for (size_t i = 0; i < hazards.size(); ++i) {
            const Hazard& h = hazards[i];
            if (h.kind == Hazard::Kind::Solid) {
                if (Overlap(wide, h.BoxAt(k))) {
                    n.alive = false;
                    break;
                }
                if (Overlap(roomy, h.BoxAt(k))) n.worth -= kClosePerStep;
                continue;
            }
            if (n.Touched(i) || !Overlap(tight, h.BoxAt(k))) continue;
            n.Touch(i);
            if (h.kind == Hazard::Kind::Coin) n.worth += style.coinWorth;
            if (h.kind == Hazard::Kind::Bump) n.worth -= 1.0f;
            if (h.kind == Hazard::Kind::Patch) {
                n.worth -= 1.0f;
                if (h.effect) n.car.Start(*h.effect, t + 1.0f / 60.0f);
            }
        }
        if (n.alive) n.clearSteps = k;
    }
}

int64_t Key(const CarModel& c, float x, float heading, float vx) {
    return (static_cast<int64_t>(std::floor(c.x / x)) * 64 +
            static_cast<int64_t>(std::floor(c.heading / heading))) *
               64 +
           static_cast<int64_t>(std::floor(c.vx / vx));
}

// Keeps the beam: per place, heading and sideways speed the plan worth most; of those, first
// the best of each coarser cell, so the beam keeps ways round both sides of what is ahead, then
// the most worth.
void Prune(std::vector<Node>& next, std::vector<Node>& beam, PlanCells& cells,
           std::vector<bool>& taken) {
    cells.Clear(next.size());
    beam.clear();
    for (const Node& n : next) {
        auto [index, fresh] = cells.TryEmplace(Key(n.car, 0.4f, 5.0f, 1.5f), beam.size());
        if (fresh) {
            beam.push_back(n);
        } else if (n.worth > beam[index].worth) {
            beam[index] = n;
        }
    }
    if (beam.size() <= kBeam) return;
    std::sort(beam.begin(), beam.end(),
              [](const Node& a, const Node& b) { return a.worth > b.worth; });
    next.clear();
    cells.Clear(beam.size());
    taken.assign(beam.size(), false);
    for (size_t i = 0; i < beam.size() && next.size() < kBeam; ++i) {
        if (cells.TryEmplace(Key(beam[i].car, 1.0f, 10.0f, 100.0f), i).second) {
            next.push_back(beam[i]);
            taken[i] = true;
        }
    }
    for (size_t i = 0; i < beam.size() && next.size() < kBeam; ++i) {
        if (!taken[i]) next.push_back(beam[i]);
    }
    beam.swap(next);
}

bool Better(const Node& a, const Node& b) {
    return a.clearSteps > b.clearSteps || (a.clearSteps == b.clearSteps && a.worth > b.worth);
}

}  // namespace

void Pilot::Plan(const PlayerController& car, double now, int64_t stepsDone) {
    const Style style = StyleOf(skill_);
    const int pieces =
        std::min(kMaxPieces, static_cast<int>(style.lookAhead / (kPieceSteps * kStep)));
    const int steps = pieces * kPieceSteps;
    const engine::Vector3 at = car.sceneObject().Position();
    const float speed = std::max(car.curMaxSpeed, 1.0f);
    ahead_.Read(*track_, at.z, (speed + 8.0f) * style.lookAhead + 5.0f,
                {.steps = steps, .step = kStep, .phase = style.seesPhase});
    const std::vector<Hazard>& hazards = ahead_.hazards;

    Node start;
    CarModel& m = start.car;
    const engine::Vector3 v = car.rb ? car.rb->Velocity() : engine::Vector3(0.0f);
    // The pose read between frames is blended between the last two steps' poses, `shown` of
    // the way to the last one: the rest of the step on is where the car is.
    const double last = static_cast<double>(stepsDone) * kStep;
    const auto shown =
        static_cast<float>(std::clamp((now - engine::Time::DeltaTime() - last) / kStep, 0.0, 1.0));
    m.x = at.x + v.x * kStep * (1.0f - shown);
    m.z = at.z + v.z * kStep * (1.0f - shown);
    m.vx = v.x;
    m.vz = v.z;
    m.heading = car.currentAngle;
    m.speed = car.curMaxSpeed;
    m.turnRate = car.curTurnSpeed;
    m.acceleration = car.curAcceleration;
    m.limit = static_cast<float>(car.maxTurnAngle);
    for (const Running& r : running_) {
        if (m.changeCount < static_cast<int>(m.changes.size()))
            m.changes[static_cast<size_t>(m.changeCount++)] = {
                static_cast<float>(r.endsAt - now), r.effect->maxSpeed, r.effect->turningSpeed};
    }
    // What the car touches now has had its effect already.
    const engine::Aabb here = m.Box(0.0f);
    for (size_t i = 0; i < hazards.size(); ++i) {
        if (Overlap(here, hazards[i].box)) start.Touch(i);
    }

    // The plan held so far, moved on by the time gone: kept unless something beats it.
    Node kept = start;
    const auto gone =
        static_cast<size_t>(std::max<int64_t>(0, stepsDone - planBase_) / kPieceSteps);
    for (int p = 0; p < pieces && kept.alive; ++p) {
        const size_t from = static_cast<size_t>(p) + gone;
        Play(kept, p, from < turns_.size() ? turns_[from] : 0, hazards, style);
    }

    std::vector<Node>& beam = scratch_->beam;
    std::vector<Node>& next = scratch_->next;
    beam.assign(1, start);
    Node longest = kept;
    for (int p = 0; p < pieces; ++p) {
        next.clear();
        for (const Node& parent : beam) {
            for (int turn = -1; turn <= 1; ++turn) {
                Node n = parent;
                Play(n, p, turn, hazards, style);
                if (Better(n, longest)) longest = n;
                if (n.alive) next.push_back(n);
            }
        }
        Prune(next, beam, scratch_->cells, scratch_->taken);
        if (beam.empty()) break;
    }
    const Node* best = &longest;
    float bestScore = -1e9f;
    for (const Node& n : beam) {
        const float score = n.worth - std::fabs(n.car.x) * style.middlePull;
        if (n.clearSteps == steps && score > bestScore) {
            bestScore = score;
            best = &n;
        }
    }
    turns_.assign(best->turns.begin(), best->turns.begin() + std::max(pieces, 1));
    planBase_ = stepsDone;
}
