// StackChildren: lays its children out top to bottom, one `step` apart (the quest cards come
// and go).
//
//   {"type": "StackChildren", "fields": {"step": 92}}
#pragma once

#include "engine/core/Component.h"
#include "engine/reflect/FieldVisitor.h"

class StackChildren : public engine::Component {
    ENGINE_COMPONENT(StackChildren)
public:
    float step = 0.0f;

    void Fields(engine::FieldVisitor& v) override { engine::Visit(v, "step", step); }

protected:
    void OnLateFrame() override;
};
