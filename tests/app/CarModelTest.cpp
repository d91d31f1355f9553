// CarModel is the pilot's and the track catalogue's copy of PlayerController's motion: this
// steps the real car and the model side by side, so the copy cannot drift from the car.
#include "app/CarModel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/time/Time.h"
#include "tests/support/CarScene.h"

namespace {

using engine::Key;

struct Hold {
    int turn;  // -1 left, 0 none, +1 right
    int steps;
};

struct SteerCase {
    std::string name;
    std::vector<Hold> holds;
};

void HoldKeys(int turn) {
    engine::InputSystem::QueueKey(Key::A, turn < 0);
    engine::InputSystem::QueueKey(Key::D, turn > 0);
}

TEST(CarModel, StepsAsTheCarDrives) {
    const std::vector<SteerCase> cases = {
        {"straight on", {{0, 200}}},
        {"right to the turn limit and on", {{1, 40}, {0, 100}}},
        {"left and back", {{-1, 12}, {0, 30}, {1, 12}, {0, 60}}},
        {"weaving", {{1, 5}, {-1, 9}, {1, 7}, {-1, 3}, {0, 20}, {1, 30}, {-1, 60}}},
    };
    for (const SteerCase& c : cases) {
        SCOPED_TRACE(c.name);
        test::CarScene s;
        s.Key(Key::D, true);  // starts the run
        s.Key(Key::D, false);
        ASSERT_TRUE(s.car->playerActive);

        CarModel m = CarModel::Resting(*s.car);
        const engine::Vector3 start = s.car->sceneObject().Position();
        const engine::Vector3 v = s.body->Velocity();
        m.x = start.x;
        m.z = start.z;
        m.vx = v.x;
        m.vz = v.z;
        m.heading = s.car->currentAngle;

        int step = 0;
        for (const Hold& h : c.holds) {
            for (int i = 0; i < h.steps; ++i, ++step) {
                HoldKeys(h.turn);
                s.Frames(1);  // one physics step
                m.Step(h.turn, static_cast<float>(engine::Time::Now()));
                const engine::Vector3 p = s.car->sceneObject().Position();
                ASSERT_EQ(s.car->currentAngle, m.heading) << "step " << step;
                ASSERT_NEAR(p.x, m.x, 2e-3f) << "step " << step;
                ASSERT_NEAR(p.z, m.z, 2e-3f) << "step " << step;
                ASSERT_NEAR(s.body->Velocity().x, m.vx, 1e-3f) << "step " << step;
                ASSERT_NEAR(s.body->Velocity().z, m.vz, 1e-3f) << "step " << step;
            }
        }
    }
}

}  // namespace
