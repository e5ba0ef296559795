#include <gtest/gtest.h>
#include "engine/object/Object.h"
TEST(Ref, ExpiresWhenObjectDies) {
    engine::Ref<engine::Object> r;
    {
        engine::Object o("a");
        r = &o;
        EXPECT_TRUE(r);
    }
    EXPECT_FALSE(r);
    EXPECT_THROW((void)r->Name(), std::logic_error);
}
