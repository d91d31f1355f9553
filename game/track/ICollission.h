// ICollission: what the car's hit detector (or a test box) calls on the object it touched. Each
// collision behaviour announces the contact on its class's event and does its own part.
//
//   if (auto* hit = other.sceneObject().GetComponent<ICollission>()) hit->OnCollision();
#pragma once

class ICollission {
public:
    virtual ~ICollission() = default;
    virtual void OnCollision() = 0;
};
