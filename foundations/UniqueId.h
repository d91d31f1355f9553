// UniqueId: a persistent, globally unique text identifier (a random version-4 UUID such as
// "3f2b8c1e-9a4d-4e7b-8c21-5d6e7f809a1b"), with a process-wide registry from identifier to
// object so that an object can be found again by its identifier.
//
//   Thornquill::UniqueId guid;                        // generates an identifier at once
//   guid.TryRegisterObject(&asset);
//   engine::Object* same = Thornquill::UniqueId::Find(guid.Id());
//
// Registering an object under an identifier that a different live object holds logs a warning
// and gives the newcomer a fresh identifier (a copy carries the identifier of its original). The
// registry does not own its objects: an entry whose object was freed reads as none and is taken
// over silently. Nothing but DeregisterObject removes entries. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}

namespace Thornquill {

class UniqueId {
public:
    UniqueId();

    // Generates an identifier first if there is none.
    const std::string& Id();
    bool IsEmpty() const { return id.empty(); }
    void GenerateId();
    // The next read of Id() generates a new one.
    void ClearId() { id.clear(); }

    void TryRegisterObject(engine::Object* obj);
    // The live object registered under `id`, or nullptr.
    static engine::Object* Find(std::string_view id);
    // Removes the entry only if it refers to `obj`; an entry and an `obj` that have both been
    // freed count as equal.
    static void DeregisterObject(std::string_view id, const engine::Ref<engine::Object>& obj);

    void Fields(engine::FieldVisitor& v);

private:
    std::string id;
};

}  // namespace Thornquill
