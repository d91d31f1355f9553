/*
 * Passes the asset's identifier to a field visitor as "guid".
 */
#include "foundations/GuidDataAsset.h"

namespace Thornquill {

void GuidDataAsset::Fields(engine::FieldVisitor& v) {
    engine::Visit(v, "guid", guid);
}

}  // namespace Thornquill
