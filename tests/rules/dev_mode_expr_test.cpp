// The rules' expression language, text by text.
#include <gtest/gtest.h>

#include "dev_mode_rules.hpp"

namespace {

using dev_mode::safeeval;
using dev_mode::Value;

struct Case {
  const char* text;
  std::optional<Value> want;  // nullopt: no value
};

std::string show(const std::optional<Value>& v) {
  if (!v) return "no value";
  return (std::holds_alternative<bool>(*v) ? "bool " : "int ") + dev_mode::repr(*v);
}

void check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    EXPECT_EQ(show(safeeval(c.text)), show(c.want)) << '"' << c.text << '"';
  }
}

const std::nullopt_t none = std::nullopt;

TEST(DevExpression, SampleTexts) {
  check({
      {"1==1", true},
      {"2==1+1", true},
      {"1==11", false},
      {"1+1", 2},
      {"2-2", 0},
      {"-2", -2},
      {"00", 0},
      {"01", none},
      {"0X10", 16},
      {"X1", none},
      {" not 1==2", true},
      {" not  not 1", true},
      {" not 0", true},
      {"1==2==X", false},
      {"1==1==X", none},
      {"Death==1", none},
      {" not 1==2==Death", true},
  });
}

TEST(DevExpression, ReadingRules) {
  check({
      {"000", 0},      {"0", 0},        {"0X", none},    // no digit after 0X
      {"0X0010", 16},  {"0XFF", 255},   {"0x10", none},  // only a capital X makes it hexadecimal
      {"1X", none},                                      // a number may not run into a letter
      {"2Jump", none}, {"0Open", none}, {"10X1", none},    {"0X1Y", none},
      {"00X1", none},  {"12", 12},      {"VelJump", none},  // one long name
      {"1 2", none},  // two numbers side by side are not one expression
      {"=1", none},    {"1=1", none},   {"1.5", none},     {"", none},
      {"   ", none},   {"  7  ", 7},
  });
}

TEST(DevExpression, StructureRules) {
  check({
      {"1== not 1", none},
      {"- not 1", none},
      {"1 not 1", none},
      {"not", none},
      {"-", none},
      {"2-", none},
      {"1-==1", none},
      {"1====1", none},
      {"==1", none},
      {"1==", none},
      {"--1", 1},
      {"+-+1", -1},
      {"1--1", 2},
      {"1-1-1", -1},
      {"1+-1==0", true},
      {"1==1==1", true},
      {"2==2==3", false},
      {" not 2", false},
      {" not  not 0", false},
      {"1==2==1X", none},  // checked as a whole before anything is worked out
      {" not X", none},
  });
}

TEST(DevExpression, OverflowIsNoValue) {
  check({
      {"2147483647", 2147483647},
      {"2147483648", none},
      {"2147483647+1", none},
      {"-2147483647-1", -2147483647 - 1},
      {"-2147483647-2", none},
      {"0X7FFFFFFF", 2147483647},
      {"0X80000000", none},
      {"99999999999999999999999", none},
      {"1==2==99999999999", false},  // never reached, like a name
      {"1==1==99999999999", none},
  });
}

}  // namespace
