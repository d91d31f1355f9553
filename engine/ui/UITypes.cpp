/*
 * Registers the concrete interface components with TypeRegistry in a single call.
 */
#include "engine/ui/UITypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/AlphaGroup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UITransform.h"

namespace engine {

void RegisterUITypes() {
    using R = TypeRegistry;
    // Graphic and Selectable have no entry: they are bases without ENGINE_COMPONENT, and their
    // fields are visited through derived types such as Image, whose own registration is here.
    R::Component<Canvas>();
    R::Component<UITransform>();
    R::Component<Image>();
    R::Component<RawImage>();
    R::Component<Text>();
    R::Component<AlphaGroup>();
    R::Component<Button>();
    R::Component<Slider>();
    R::Component<ScrollView>();
    R::Component<UIEventSystem>();
}

}  // namespace engine
