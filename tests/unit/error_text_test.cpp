#include "platform/error_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vevuz1 {
namespace {

TEST(ErrorTextTest, NumberRightAlignedAndText) {
  const std::vector<std::pair<int, std::string>> cases = {
      {53, "Error: 53 File not found"},
      {63, "Error: 63 Bad record number"},
      {5, "Error:  5 Illegal function call"},
      {7, "Error:  7 Out of memory"},
      {9, "Error:  9 Subscript out of range"},
      {25, "Error: 25 Device fault"},
      {57, "Error: 57 Device I/O error"},
      {61, "Error: 61 Disk full"},
      {69, "Error: 69 Communication-buffer overflow"},
      {75, "Error: 75 Path/File access error"},
      {76, "Error: 76 Path not found"},
      // Numbers this program never raises still have BASIC's texts.
      {1, "Error:  1 NEXT without FOR"},
      {20, "Error: 20 RESUME without error"},
      {89, "Error: 89 Insufficient ISAM buffers"},
      // A number without a text shows a single blank.
      {15, "Error: 15  "},
      {77, "Error: 77  "},
      {0, "Error:  0  "},
      // Above 89: the number alone.
      {90, "Error: 90"},
      {200, "Error:200"},
      // Only the low byte of the number is written.
      {256 + 53, "Error: 53 File not found"},
      {-1, "Error:255"},
  };
  for (const auto& [number, text] : cases) EXPECT_EQ(ErrorText(number), text) << number;
}

TEST(ErrorTextTest, EveryNumberTheProgramRaisesHasItsText) {
  for (int number : {5,  6,  7,  9,  11, 13, 14, 24, 25, 27, 51, 52, 53, 54, 55, 57,
                     58, 59, 61, 62, 63, 64, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76}) {
    EXPECT_NE(ErrorMessageText(number), " ") << number;
  }
}

}  // namespace
}  // namespace vevuz1
