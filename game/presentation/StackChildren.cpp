#include "game/presentation/StackChildren.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UITransform.h"

void StackChildren::OnLateFrame() {
    float y = 0.0f;
    for (const auto& child : sceneObject().Children()) {
        if (auto* t = child->GetComponent<engine::UITransform>()) t->anchoredPosition = {0, y};
        y -= step;
    }
}
