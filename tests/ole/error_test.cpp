/*
 * Checks how run-time errors are described, skipped and raised by arithmetic. RuntimeError carries
 * a number, a description and a source; SkipErrors runs one step at a time and records the errors
 * it swallows; the arithmetic helpers raise an error where a result does not fit its type. ErrorOf
 * runs a callable and gives the number of the error it raised, or 0 if there was none.
 */
#include "platform/ole/error.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/error_of.h"
#include "platform/ole/arith.h"
#include "platform/ole/skip_errors.h"

namespace {

TEST(ErrorTest, StandardDescriptions) {
  struct Case {
    int number;
    const char* text;
  };
  const Case cases[] = {
      {5, "Invalid procedure call or argument"},
      {6, "Overflow"},
      {7, "Out of memory"},
      {9, "Subscript out of range"},
      {11, "Division by zero"},
      {13, "Type mismatch"},
      {28, "Out of stack space"},
      {91, "Object variable or With block variable not set"},
      {94, "Invalid use of Null"},
      {380, "Invalid property value"},
      {383, "Property is read-only"},
      {394, "Property is write-only"},
      {424, "Object required"},
      {438, "Object doesn't support this property or method"},
      {449, "Argument not optional"},
      {32755, "Cancel was selected."},
      {31999, "Application-defined or object-defined error"},
  };
  for (const Case& c : cases) {
    const ole::RuntimeError e(c.number);
    EXPECT_EQ(e.number(), c.number);
    EXPECT_EQ(e.description(), c.text);
    EXPECT_STREQ(e.what(), c.text);
  }
  // A description passed in replaces the standard text, which for 380 would be "Invalid property
  // value".
  const ole::RuntimeError own(380, "Valor no válido", "Marvessa");
  EXPECT_EQ(own.description(), "Valor no válido");
  EXPECT_EQ(own.source(), "Marvessa");
}

TEST(SkipErrorsTest, LeavesTheFailingStepUndoneAndRunsTheNext) {
  std::vector<int> done;
  ole::SkipErrors skip;
  // The throw leaves the step at once, so 1 is recorded and 2 is not. The call returns whether the
  // step ran to its end.
  EXPECT_FALSE(skip([&] {
    done.push_back(1);
    throw ole::RuntimeError(ole::err::SubscriptOutOfRange);
    done.push_back(2);
  }));
  EXPECT_TRUE(skip([&] { done.push_back(3); }));
  // The result may be ignored, since the error is still recorded in skipped().
  skip([] { throw ole::RuntimeError(ole::err::Overflow); });
  EXPECT_EQ(done, (std::vector<int>{1, 3}));
  ASSERT_EQ(skip.skipped().size(), 2u);
  EXPECT_EQ(skip.skipped()[0].number(), ole::err::SubscriptOutOfRange);
  EXPECT_EQ(skip.skipped()[1].number(), ole::err::Overflow);
  EXPECT_FALSE(skip.clean());
}

TEST(SkipErrorsTest, OtherExceptionsGoOnUp) {
  ole::SkipErrors skip;
  // Only run-time errors are swallowed. A logic_error passes through and leaves no record, so
  // clean() stays true.
  EXPECT_THROW(skip([] { throw std::logic_error("fault"); }), std::logic_error);
  EXPECT_TRUE(skip.clean());
}

TEST(ArithTest, DivisionByZeroAndZeroOverZero) {
  EXPECT_EQ(ole::Divide(1, 4), 0.25);
  // Zero over zero is an Overflow; only a nonzero dividend over zero gives DivisionByZero.
  EXPECT_EQ(ErrorOf([] { ole::Divide(0, 0); }), ole::err::Overflow);
  EXPECT_EQ(ErrorOf([] { ole::Divide(-3, 0); }), ole::err::DivisionByZero);
  EXPECT_EQ(ole::DivideSng(1.0f, 3.0f), 1.0f / 3.0f);
  EXPECT_EQ(ErrorOf([] { ole::DivideSng(3e38f, 1e-3f); }), ole::err::Overflow);  // past a single's range
}

TEST(ArithTest, SixteenAndEightBitResultsOverflowOutsideTheirType) {
  struct Case {
    std::int16_t (*op)(std::int16_t, std::int16_t);
    int a, b, result, error;
  };
  // The result column counts only where error is 0. Limits are met from both sides: 256 * 128 is
  // 32768, one too many, while -256 * 128 is -32768 and fits. Mod takes the sign of the dividend,
  // so -7 by 3 is -1 and 7 by -3 is 1. -32768 by -1 must give 0 although the quotient, 32768,
  // would not fit.
  const Case cases[] = {
      {ole::Add16, 32767, 1, 0, ole::err::Overflow},
      {ole::Add16, -32768, 32767, -1, 0},
      {ole::Sub16, -32768, 1, 0, ole::err::Overflow},
      {ole::Sub16, 0, -32768, 0, ole::err::Overflow},
      {ole::Mul16, 256, 128, 0, ole::err::Overflow},
      {ole::Mul16, -256, 128, -32768, 0},
      {ole::Mod16, -7, 3, -1, 0},
      {ole::Mod16, 7, -3, 1, 0},
      {ole::Mod16, -90, 180, -90, 0},
      {ole::Mod16, 360, 180, 0, 0},
      {ole::Mod16, -32768, -1, 0, 0},
      {ole::Mod16, 5, 0, 0, ole::err::DivisionByZero},
  };
  for (const Case& c : cases) {
    int got = 0;
    // When the operation throws, the assignment never happens and got stays 0, so it is compared
    // only for cases without an error.
    const int error = ErrorOf([&] { got = c.op(static_cast<std::int16_t>(c.a), static_cast<std::int16_t>(c.b)); });
    EXPECT_EQ(error, c.error) << c.a << ", " << c.b;
    if (c.error == 0) {
      EXPECT_EQ(got, c.result) << c.a << ", " << c.b;
    }
  }
  // Bytes are unsigned: 200 + 56 and 16 * 16 are both 256, one past the limit, 15 * 17 is exactly
  // 255, and 0 - 1 falls below zero.
  EXPECT_EQ(ErrorOf([] { ole::Add8(200, 56); }), ole::err::Overflow);
  EXPECT_EQ(ole::Add8(200, 55), 255);
  EXPECT_EQ(ErrorOf([] { ole::Sub8(0, 1); }), ole::err::Overflow);
  EXPECT_EQ(ErrorOf([] { ole::Mul8(16, 16); }), ole::err::Overflow);
  EXPECT_EQ(ole::Mul8(15, 17), 255);
}

}  // namespace
