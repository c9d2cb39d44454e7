/*
 * Checks that TypeName drops both enclosing namespaces, in template arguments as well.
 */
#include "engine/core/TypeName.h"

#include <gtest/gtest.h>

namespace Torvane {
namespace {
template <class> struct Crate {};
struct Apple {};
} // namespace

TEST(TypeName, LeavesOutTheGamesNamespaces) { EXPECT_EQ(TypeName(typeid(Crate<Apple>)), "Crate<Apple>"); }

} // namespace Torvane
