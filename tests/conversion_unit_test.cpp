// The two value conversions called directly: results, the error class, and
// texts that the directive reader never passes (inner blanks, long texts).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

#include "errors.h"
#include "numbers.h"

using namespace quavert;

namespace {

TEST(ConversionUnit, IntegerResultsAndBounds) {
  EXPECT_EQ(ToInteger(" \t-$10"), -16);
  EXPECT_EQ(ToInteger("%11111111111111111111111111111111"), -1);
  EXPECT_EQ(ToInteger("&37777777777"), -1);
  EXPECT_EQ(ToInteger("-2147483648", INT_MIN, INT_MIN), INT_MIN);
  EXPECT_EQ(ToInteger("5", 5, 5), 5);
  // A range that is not asked for is not tested.
  EXPECT_EQ(ToInteger("99"), 99);
}

TEST(ConversionUnit, IntegerErrorsAreCompileErrors) {
  for (const std::string& text : {std::string(""), std::string("12 "), std::string(" "),
                                  std::string(256, '1'), std::string("4294967296"),
                                  std::string("$1FFFFFFFF")}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ToInteger(text), CompileError);
  }
  EXPECT_THROW(ToInteger("4", 5, 9), CompileError);
  EXPECT_THROW(ToInteger("10", 5, 9), CompileError);
}

TEST(ConversionUnit, RealResultsAreRoundedToSingle) {
  EXPECT_EQ(ToReal("0.1"), 0.1f);
  EXPECT_EQ(ToReal(" 2.5e1 "), 25.0f);
  EXPECT_EQ(ToReal("-0"), 0.0f);
  EXPECT_TRUE(std::isnan(ToReal("NaN")));
  EXPECT_EQ(ToReal("-inf"), -INFINITY);
  // Rounded first, then tested: the double is above the bound, the single is not.
  EXPECT_EQ(ToReal("99.90000001", 50.0f, 99.9f), 99.9f);
  EXPECT_EQ(ToReal(std::string(254, '0') + "1"), 1.0f);
}

TEST(ConversionUnit, RealErrorsAreCompileErrors) {
  for (const std::string& text :
       {std::string(""), std::string("1,5"), std::string("."), std::string("+."),
        std::string("1e"), std::string("- 1"), std::string(255, '0') + "1", std::string("nan1"),
        std::string("in")}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(ToReal(text), CompileError);
  }
  EXPECT_THROW(ToReal("nan", -INFINITY, INFINITY), CompileError);
  EXPECT_THROW(ToReal("inf", 0.0f, 3.0e38f), CompileError);
}

}  // namespace
