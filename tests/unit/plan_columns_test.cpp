/*
 * Checks how a CSV header row is turned into field numbers of the player file. ExportFields picks
 * the fields, ColumnName gives the header text for one, and PlanColumns goes the other way, with
 * one entry per column and a list of problems beside it. A column that matches nothing keeps its
 * place in the plan as kLeftOut, so the columns behind it do not shift.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "league/csv_columns.h"

namespace vevuz1 {
namespace {

// The static dictionary keeps the returned reference valid. Tests that rename a field work on a
// copy, so the others still see the built-in names.
const FileDictionary& Players() {
  static const Dictionary dictionary = BuiltInDictionary();
  return dictionary.files[kPlayer];
}

TEST(PlanColumnsTest, ExportNamesEveryFieldSoThatImportFindsItAgain) {
  Cp437Iconv iconv;
  const std::vector<int> some = ExportFields(Players(), false);
  const std::vector<int> all = ExportFields(Players(), true);
  EXPECT_EQ(all.size(), 70u);
  EXPECT_EQ(some.size(), 70u - 24u);  // 26 to 48 and 68 are reserved
  EXPECT_EQ(ColumnName(Players(), 5), "BIRTH DATE");
  EXPECT_EQ(ColumnName(Players(), 26), "FIELD 26");
  EXPECT_EQ(ColumnName(Players(), 68), "FIELD 68");

  std::vector<std::string> header;
  for (int f : all) header.push_back(ColumnName(Players(), f));
  const ColumnPlan plan = PlanColumns(header, Players(), "PLAYER", false, iconv);
  EXPECT_TRUE(plan.problems.empty());
  EXPECT_EQ(plan.columns, all);
}

TEST(PlanColumnsTest, CaseBlanksAndUnderscoresDoNotMatter) {
  Cp437Iconv iconv;
  const ColumnPlan plan =
      PlanColumns({"birth_date", "BirthDate", "  dues paid ", "Field_26", "field 0", "1b"},
                  Players(), "PLAYER", false, iconv);
  // A repeated field stays in the plan as a second 5; only the entry in problems tells that the
  // two columns clash.
  EXPECT_EQ(plan.columns, (std::vector<int>{5, 5, 13, 26, 0, 49}));
  ASSERT_EQ(plan.problems.size(), 1u);
  EXPECT_EQ(plan.problems[0].column, "BirthDate");
  EXPECT_EQ(plan.problems[0].text, "the same field as column 1 (birth_date)");
}

TEST(PlanColumnsTest, FirstAndLastNameMakeTheName) {
  Cp437Iconv iconv;
  const ColumnPlan plan =
      PlanColumns({"Last Name", "ZIP", "first_name"}, Players(), "PLAYER", false, iconv);
  EXPECT_EQ(plan.columns, (std::vector<int>{kLastName, 3, kFirstName}));
  EXPECT_EQ(plan.nameField, 0);
  EXPECT_TRUE(plan.problems.empty());

  // A dictionary with a field of that name takes the column as it is.
  FileDictionary own = Players();
  // With a real field 26 of this name, the column no longer means half of a name, so nothing is
  // joined and nameField stays -1.
  own.fields[26].name = "FIRST NAME";
  const ColumnPlan direct = PlanColumns({"First Name", "NAME"}, own, "PLAYER", false, iconv);
  EXPECT_EQ(direct.columns, (std::vector<int>{26, 0}));
  EXPECT_EQ(direct.nameField, -1);
}

TEST(PlanColumnsTest, ColumnsOfNoFieldAreErrorsOrLeftOutWhenAskedTo) {
  Cp437Iconv iconv;
  const ColumnPlan strict = PlanColumns({"NAME", "Shoe Size"}, Players(), "PLAYER", false, iconv);
  ASSERT_EQ(strict.problems.size(), 1u);
  EXPECT_FALSE(strict.problems[0].warning);
  EXPECT_EQ(strict.problems[0].line, 1);
  EXPECT_EQ(strict.problems[0].column, "Shoe Size");

  const ColumnPlan lenient =
      PlanColumns({"NAME", "Shoe Size", ""}, Players(), "PLAYER", true, iconv);
  // A nameless column is reported by its place counted from 1, so index 2 is "column 3".
  EXPECT_EQ(lenient.columns, (std::vector<int>{0, kLeftOut, kLeftOut}));
  ASSERT_EQ(lenient.problems.size(), 2u);
  EXPECT_TRUE(lenient.problems[0].warning);
  EXPECT_EQ(lenient.problems[1].column, "column 3");
  EXPECT_EQ(lenient.problems[1].text, "the column has no name; the column is left out");
}

// Two fields of one name cannot be told apart by it: both go by their numbers.
TEST(PlanColumnsTest, ANameTwoFieldsShareIsNoColumnName) {
  Cp437Iconv iconv;
  FileDictionary twice = Players();
  twice.fields[20].name = "NOTE";
  EXPECT_EQ(ColumnName(twice, 19), "FIELD 19");
  EXPECT_EQ(ColumnName(twice, 20), "FIELD 20");
  const ColumnPlan plan = PlanColumns({"NOTE", "FIELD 20"}, twice, "PLAYER", false, iconv);
  // The shared name matches neither field and costs one problem, while "FIELD 20" still reaches
  // its field by number.
  EXPECT_EQ(plan.columns, (std::vector<int>{kLeftOut, 20}));
  EXPECT_EQ(plan.problems.size(), 1u);
}

}  // namespace
}  // namespace vevuz1
