/*
 * Checks that NumberToText writes the value 1.5 as the text "1.5".
 */
#include <gtest/gtest.h>
#include "number_text.h"
TEST(NumberText, Placeholder) { EXPECT_EQ(Runtime::NumberToText(1.5), u"1.5"); }
