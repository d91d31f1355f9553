// The engine's part of the type registry.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PoseInterpolator.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Animator.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisualEffect.h"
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

// Registration happens when this function is called, not during static initialization, so a type's
// place in the registry does not hang on link order. A new engine type needs its line here and a
// header above that defines it; a removed or misspelt class then fails to compile.
void RegisterEngineTypes() {
    using R = TypeRegistry;
    // A template call sees just the class in its angle brackets, so each collider shape needs its
    // own line; naming a common base would not bring in its subclasses.
    R::Component<RigidBody>();
    R::Component<BoxCollider>();
    R::Component<SphereCollider>();
    R::Component<PoseInterpolator>();
    R::Component<MeshFilter>();
    R::Component<MeshRenderer>();
    R::Component<ParticleEmitter>();
    // Look types up by class, not by header: no include above is named after ParticleRenderer,
    // VirtualCamera or Mesh.
    R::Component<ParticleRenderer>();
    R::Component<TrailRenderer>();
    R::Component<VisualEffect>();
    R::Component<Camera>();
    R::Component<VirtualCamera>();
    R::Component<CameraRig>();
    R::Component<Animator>();
    R::Component<TimelinePlayer>();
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
    R::Component<AudioSource>();
    // Data assets take the registry's other call, because they are not components attached to a
    // scene object.
    R::Asset<AudioClip>();
    R::Asset<AudioMixer>();
    R::Asset<Material>();
    R::Asset<Mesh>();
}

}  // namespace engine
