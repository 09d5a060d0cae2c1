/*
 * An empty handler: it ignores both arguments and leaves the editor unchanged.
 */
#include "core/features.h"

namespace ansireel {

void FeatureNotBuilt(Editor&, const char*) {}

}  // namespace ansireel
