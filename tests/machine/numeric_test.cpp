// Rounding halves to even, and the shared generator's range and repeatability.
#include <gtest/gtest.h>

#include "machine/random.h"
#include "machine/rounding.h"

// Exact halves go to the even neighbour on either sign: 2.5 gives 2, 127.5 gives 128, -128.5 gives
// -128. Values just off a half round to the nearest.
TEST(Numeric, RoundHalfEven) {
  struct Case { double in; int64_t out; };
  for (const auto& c : {Case{0.5, 0}, Case{1.5, 2}, Case{2.5, 2}, Case{-0.5, 0}, Case{-1.5, -2},
                        Case{2.4999, 2}, Case{2.5001, 3}, Case{127.5, 128}, Case{-128.5, -128}})
    EXPECT_EQ(numeric::RoundHalfEven(c.in), c.out) << c.in;
}

// The first eight draws after Reseed(1234) are kept; after 100000 more draws, reseeding must give
// the same eight again. A uniform draw on [0, 1) has a mean of 0.5.
TEST(Numeric, GeneratorIsUniformInRangeAndRepeatsAfterReseed) {
  numeric::Reseed(1234);
  float first[8];
  double sum = 0;
  for (float& f : first) f = numeric::Rnd();
  for (int i = 0; i < 100000; ++i) {
    const float f = numeric::Rnd();
    ASSERT_GE(f, 0.0f);
    ASSERT_LT(f, 1.0f);
    sum += f;
  }
  EXPECT_NEAR(sum / 100000, 0.5, 0.01);
  numeric::Reseed(1234);
  for (float f : first) EXPECT_EQ(numeric::Rnd(), f);
}
