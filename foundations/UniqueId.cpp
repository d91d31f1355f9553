/*
 * Creates random identifiers and maps them to objects in one process-wide table. Registration
 * makes sure an identifier exists, looks for another live holder, and replaces the identifier on a
 * clash before storing the entry. Visiting the fields touches only the text, so an owner must
 * register again after loading.
 */
#include "foundations/UniqueId.h"

#include <fmt/format.h>

#include <cstdint>
#include <functional>
#include <random>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Log.h"
#include "engine/reflect/FieldVisitor.h"

namespace Thornquill {

namespace {

// Lets the map look up a string_view without building a std::string first.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
};

using Registry =
    std::unordered_map<std::string, engine::Ref<engine::Object>, TextHash, std::equal_to<>>;

Registry& GuidMap() {
    static Registry map;
    return map;
}

// Identifiers must differ between runs, so they come from the system's entropy rather than the
// engine's seeded (repeatable) generator.
std::string NewUuid() {
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    uint64_t high = generator();
    uint64_t low = generator();
    // Each step clears the bits before setting them: the third group then starts with 4, the
    // fourth with 8, 9, a or b.
    high = (high & ~uint64_t{0xF000}) | uint64_t{0x4000};          // version 4
    low = (low & ~(uint64_t{0xC} << 60)) | (uint64_t{0x8} << 60);  // variant 10xx
    return fmt::format("{:08x}-{:04x}-{:04x}-{:04x}-{:012x}", high >> 32, (high >> 16) & 0xFFFF,
                       high & 0xFFFF, low >> 48, low & 0xFFFFFFFFFFFFULL);
}

// A component goes by its scene object's name.
std::string NameOf(const engine::Object& obj) {
    if (auto* component = dynamic_cast<const engine::Component*>(&obj);
        component && component->scene())
        return component->sceneObject().Name();
    return obj.Name();
}

}  // namespace

UniqueId::UniqueId() {
    GenerateId();
}

const std::string& UniqueId::Id() {
    GenerateId();
    return id;
}

void UniqueId::GenerateId() {
    // Keeps an existing identifier, so repeated calls are harmless.
    if (id.empty()) id = NewUuid();
}

void UniqueId::TryRegisterObject(engine::Object* obj) {
    if (!obj) return;
    Registry& map = GuidMap();
    // Id() fills in a missing identifier, so id is not empty from here on.
    if (auto it = map.find(Id()); it != map.end()) {
        engine::Object* registered = it->second.Get();
        if (registered && registered != obj) {
            engine::Log::Warning(fmt::format(
                "Attempting to register object {0} with ID: {1}. Object with that ID already "
                "exists, generating new ID.",
                NameOf(*obj), id));
            // Must come first, since GenerateId leaves a non-empty identifier alone.
            ClearId();
            GenerateId();
        }
    }
    // Also overwrites an entry whose object is gone; registering the same object again changes
    // nothing.
    map.insert_or_assign(id, engine::Ref<engine::Object>(obj));
}

engine::Object* UniqueId::Find(std::string_view id) {
    const Registry& map = GuidMap();
    const auto it = map.find(id);
    return it == map.end() ? nullptr : it->second.Get();
}

void UniqueId::DeregisterObject(std::string_view id, const engine::Ref<engine::Object>& obj) {
    Registry& map = GuidMap();
    const auto it = map.find(id);
    // The comparison keeps a copy from removing the entry of the original whose identifier it
    // carries.
    if (it != map.end() && it->second == obj) map.erase(it);
}

void UniqueId::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "id", id);
}

}  // namespace Thornquill
