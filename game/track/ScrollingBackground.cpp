/*
 * Shifts the image's uv rectangle every frame; at 0.05 units per second, a frame of 0.02 seconds
 * moves it by 0.001.
 */
#include "game/track/ScrollingBackground.h"

#include "engine/reflect/FieldVisitor.h"
#include "engine/time/Time.h"

void ScrollingBackground::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "image", image);
    engine::Visit(v, "scrollSpeed", scrollSpeed);
}

void ScrollingBackground::OnFrame() {
    if (!image) return;
    const engine::Vector2 step = scrollSpeed * engine::Time::UnscaledDeltaTime();
    image->uvRect.x += step.x;  // the rectangle keeps its size
    image->uvRect.y += step.y;
}
