// RoutineBox: carries a started routine's handle into the routine itself. The starter fills
// it once the routine's first step has returned, so the routine reads it after its first wait.
#pragma once

#include "engine/routines/Routine.h"

struct RoutineBox {
    engine::RoutineHandle routine;
};
