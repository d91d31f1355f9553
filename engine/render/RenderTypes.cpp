/*
 * Registers the render module's component and asset types with TypeRegistry in a single call, each
 * by its C++ type, with components and assets going through separate templates.
 */
#include "engine/render/RenderTypes.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/Animator.h"
#include "engine/render/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshComponents.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/TimelinePlayer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/VisualEffect.h"

namespace engine {

void RegisterRenderTypes() {
    using R = TypeRegistry;
    R::Component<MeshFilter>();
    R::Component<MeshRenderer>();
    R::Component<ParticleEmitter>();
    R::Component<ParticleRenderer>();
    R::Component<TrailRenderer>();
    R::Component<VisualEffect>();
    R::Component<Camera>();
    R::Component<VirtualCamera>();
    R::Component<CameraRig>();
    R::Component<Animator>();
    R::Component<TimelinePlayer>();
    // These are held by Ref rather than attached to an object: MeshFilter refers to a Mesh,
    // MeshRenderer to a Material, and Material to a SurfacePattern.
    R::Asset<Material>();
    R::Asset<Mesh>();
    R::Asset<SurfacePattern>();
}

}  // namespace engine
