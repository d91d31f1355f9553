/*
 * Passes the component's identifier to a field visitor as "guid".
 */
#include "foundations/GuidComponent.h"

namespace Thornquill {

void GuidComponent::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "guid", guid);
}

}  // namespace Thornquill
