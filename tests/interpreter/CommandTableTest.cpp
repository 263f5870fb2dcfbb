// Every command code the editor writes has its handler in the one table; the lines that only
// mark places or continue another line have none and are passed over.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "interpreter/ScriptCommand.h"

namespace {

// The commands that act, by code.
const std::vector<int32_t> CommandCodes = {
    0,     10110, 10120, 10130, 10140, 10150, 10210, 10220, 10230, 10310, 10320, 10330, 10410, 10420, 10430,
    10440, 10450, 10460, 10470, 10480, 10490, 10500, 10610, 10620, 10630, 10640, 10650, 10660, 10670, 10680,
    10690, 10710, 10720, 10730, 10740, 10810, 10820, 10830, 10840, 10850, 10860, 10870, 10910, 10920, 11010,
    11020, 11030, 11040, 11050, 11060, 11070, 11110, 11120, 11130, 11210, 11310, 11320, 11330, 11340, 11350,
    11410, 11510, 11520, 11530, 11540, 11550, 11560, 11610, 11710, 11720, 11740, 11750, 11810, 11820, 11830,
    11840, 11910, 11930, 11950, 11960, 12010, 12110, 12120, 12210, 12220, 12310, 12320, 12330, 12410, 12420,
    12510, 13110, 13120, 13130, 13150, 13210, 13260, 13310, 13410, 20140, 20710, 20711, 20712, 20720, 20721,
    20730, 20731, 22010, 22210, 23310};
// Continuation lines, the ends of branches and choices, empty lines.
const std::vector<int32_t> PassedOver = {10, 20110, 20141, 20713, 20722, 20732, 22011, 22410, 1, 99999, -1};

}  // namespace

TEST(CommandTable, EveryCommandHasAHandlerAndMarkersHaveNone) {
  for (int32_t Code : CommandCodes) EXPECT_NE(FindCommand(Code), nullptr) << Code;
  for (int32_t Code : PassedOver) EXPECT_EQ(FindCommand(Code), nullptr) << Code;
}
