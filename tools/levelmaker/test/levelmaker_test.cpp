#include <gtest/gtest.h>
TEST(LevelMaker, Placeholder) {}
