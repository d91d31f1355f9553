// The interfaces through which interface elements receive events from the UIEventSystem. A
// component implements the ones it needs; the event system calls every enabled component on
// the receiving object that implements the interface.
//
//   class Knob : public engine::Component, public engine::IPointerClickHandler {
//       ENGINE_COMPONENT(Knob)
//   public:
//       void OnPointerClick(const engine::PointerEventData&) override { ++turns; }
//   };
//
// Who receives what: down goes to the nearest object at or above the hit element that handles
// it; up and click go to the object that took the press (click only if the pointer is released
// over it); enter and exit go to each object along the hovered chain; drag to the nearest
// drag handler; move (pointer) to the hovered chain; select, deselect and navigation moves to
// the selected object.
#pragma once

#include "engine/ui/EventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};

class IPointerMoveHandler {
public:
    virtual ~IPointerMoveHandler() = default;
    virtual void OnPointerMove(const PointerEventData& e) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
    // False: dragging starts with the first move of a press (sliders), not after a threshold.
    virtual bool UsesDragThreshold() const { return true; }
};

class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(const BaseEventData& e) = 0;
};

class IDeselectHandler {
public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(const BaseEventData& e) = 0;
};

class IMoveHandler {
public:
    virtual ~IMoveHandler() = default;
    virtual void OnMove(const AxisEventData& e) = 0;
};

}  // namespace engine
