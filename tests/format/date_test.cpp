// Dates: calendar rules, parse and display by language, the year window, the clock and arithmetic.
#include "format/date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "format/format_fixture.h"
#include "kernel/result_codes.h"

namespace {

// Checks the date functions mostly through tables of input and expected output. A date travels
// either as the text YYYYMMDD or as the number year * 10000 + month * 100 + day, and several
// functions take one form and give the other. The results also depend on kernel state: the
// language sets the order of day and month, two integer variables set the century, and the clock
// supplies today. The base fixture puts all of these back before each test, so a test may change
// them freely.
class DateTest : public FormatTest {
 protected:
  // The month list and the template come after a zero character, which has to be added as a char
  // because a string literal with a zero in it would be cut there. Tests that do not call this
  // helper see dates without names. ASSERT_EQ leaves only this helper when it fails, not the test
  // that called it.
  static void SetDateNames() {
    const std::string names = std::string("unused") + '\0' +
        "'Enero,Febrero,Marzo,Abril,Mayo,Junio,Julio,Agosto,Septiembre,Octubre,Noviembre,Diciembre',"
        "'[D] de [M] de [Y]'";
    // The length is passed explicitly because the text holds a zero character, at which a C string
    // would end.
    ASSERT_EQ(EnvSet(env::kAppGroup, env::kDateTexts, TextRef(names.data(), static_cast<uint16_t>(names.size()))), 0);
  }
};

TextRef T(const char* s) { return StrFromC(s); }

TEST_F(DateTest, CalendarRules) {
  struct Length { int64_t year, month; int want; };
  // A year divisible by four is a leap year with no exception for centuries, so February 1900 has
  // 29 days here. Months outside 1 to 12, such as 0 and 13, count 31 days instead of failing.
  const Length lengths[] = {{1900, 2, 29}, {2023, 2, 28}, {2024, 2, 29}, {2024, 4, 30},
                            {2024, 1, 31}, {2024, 12, 31}, {2024, 13, 31}, {2024, 0, 31}};
  for (const Length& c : lengths) EXPECT_EQ(DaysInMonth(c.year, c.month), c.want) << c.year << "-" << c.month;

  struct Validity { int64_t number; bool valid; const char* text; };
  // A valid number has a year of at most four digits, so 100000101 (year 10000) is refused, while
  // 101 is 1 January of year 0 and is padded to eight digits.
  const Validity dates[] = {
      {20240229, true, "20240229"}, {20230229, false, ""}, {99991231, true, "99991231"},
      {100000101, false, ""},       {20241301, false, ""}, {20240400, false, ""},
      {-20240101, false, ""},       {101, true, "00000101"},
  };
  for (const Validity& c : dates) {
    EXPECT_EQ(DateValid(c.number), c.valid) << c.number;
    // The text of a number that is no date is empty, not its digits.
    EXPECT_EQ(Bytes(DateText(c.number)), c.text) << c.number;
  }
}

TEST_F(DateTest, DatePartsOfTheHeldText) {
  EXPECT_EQ(DatePart(T("20240403"), kDatePartDay), 3);
  EXPECT_EQ(DatePart(T("20240403"), kDatePartMonth), 4);
  EXPECT_EQ(DatePart(T("20240403"), kDatePartYear), 2024);
  EXPECT_EQ(DatePart(T("20240403"), kDatePartNumber), 20240403);
  EXPECT_EQ(DatePart(T("240403"), kDatePartYear), 2404);  // the first four characters, whatever they are
  EXPECT_EQ(DatePart(T(""), kDatePartNumber), 0);
  // Parts are cut out by position: characters 1 to 4, 5 to 6 and 7 to 8. A text too short to reach
  // the part gives 0, and so does a part code that is not known, as in the next check.
  EXPECT_EQ(DatePart(T("7"), kDatePartMonth), 0);
  EXPECT_EQ(DatePart(T("20240403"), 3), 0);
}

TEST_F(DateTest, TwoDigitYearsFollowTheWindow) {
  struct Case { int yy, want; };
  // With base 2000 and break 80, a year below the break is added to the base (79 gives 2079) and
  // one from the break on falls in the century before (80 gives 1980).
  const Case defaults[] = {{79, 2079}, {80, 1980}, {0, 2000}, {99, 1999}};
  for (const Case& c : defaults) EXPECT_EQ(YearWindow(c.yy), c.want) << c.yy;
  // The same rule with other settings: 49 is below 50 and gives 1900 + 49, while 50 gives 1800 +
  // 50.
  ASSERT_EQ(IntVarSet(kBaseYear, 1900), 0);
  ASSERT_EQ(IntVarSet(kBreakYear, 50), 0);
  EXPECT_EQ(YearWindow(49), 1949);
  EXPECT_EQ(YearWindow(50), 1850);
}

TEST_F(DateTest, ParseFollowsTheLanguageOrder) {
  struct Case { const char* language; const char* typed; const char* want; };
  // Only typed text with separators follows the language. Two-digit years then go through the
  // window, so 3-4-79 becomes 2079 and 1/1/80 becomes 1980. A part that is missing, zero or out of
  // range empties the whole result.
  const Case cases[] = {
      {"ES", "3/4/24", "20240403"},   {"EN", "3/4/24", "20240304"},   {"FR", "3.4.2024", "20240403"},
      {"IT", "3-4-79", "20790403"},   {"ESP", "3/4/24", "20240304"},  // not exactly a day-first code
      {"ES", "030424", "20240403"},   {"EN", "030424", "20240403"},   // six digits: day, month, year
      {"ES", "31/02/2024", ""},       {"EN", "2/29/2023", ""},        {"ES", "1/1/80", "19800101"},
      {"ES", "3/4", ""},              {"ES", "0/4/24", ""},           {"EN", "1/105/2024", ""},
      {"ES", "3/4/99999", ""},        {"ES", "3/4/024", "00240403"},  // three year digits: no window
      {"ES", "20240403", "20240403"}, {"ES", "hello", "hello"},       // no separator: as typed
      {"ES", "", "20240403"},                                          // empty: today
  };
  for (const Case& c : cases) {
    SetLanguage(c.language);
    EXPECT_EQ(Bytes(DateParse(T(c.typed))), c.want) << c.language << " " << c.typed;
  }
  // With bit 0x40 of this variable set, an empty text means no date and gives eight blanks, where
  // it gave today in the table above.
  ASSERT_TRUE(IntVarFlag(kAuxStat, 0x40, true));
  EXPECT_EQ(Bytes(DateParse(T(""))), "        ");
  EXPECT_EQ(DateParse(TextRef::Fail(rc::kBadData)).code(), rc::kBadData);
}

TEST_F(DateTest, DisplayForms) {
  struct Case { const char* language; const char* text; int form; const char* want; };
  // A text that is no date shows as blanks of the form's own width, eight for the short form and
  // ten for the long one, so columns keep their place; the held form and an unknown form give an
  // empty text. Without stored names the month and year form still has its blank and the year.
  const Case cases[] = {
      {"ES", "20240403", kDateLong, "03-04-2024"}, {"EN", "20240403", kDateLong, "04-03-2024"},
      {"ES", "20240403", kDateShort, "03-04-24"},  {"EN", "20240403", kDateShort, "04-03-24"},
      {"ES", "20240403", kDateHeld, "20240403"},
      {"ES", "20240231", kDateShort, "        "},  {"ES", "20240231", kDateLong, "          "},
      {"ES", "20240231", kDateHeld, ""},           {"ES", "20240403", 9, ""},
      {"ES", "", kDateShort, "03-04-24"},          // empty: today
      {"ES", "20240403", kDateMonthYear, " 2024"}, {"ES", "20240403", kDateWritten, ""},  // no names stored
  };
  for (const Case& c : cases) {
    SetLanguage(c.language);
    EXPECT_EQ(Bytes(DateDisplay(T(c.text), c.form)), c.want) << c.language << " " << c.text << " form " << c.form;
  }
  ASSERT_TRUE(IntVarFlag(kAuxStat, 0x40, true));
  EXPECT_EQ(Bytes(DateDisplay(T(""), kDateShort)), "        ");
}

TEST_F(DateTest, MonthNamesAndTheLongTemplate) {
  SetDateNames();
  // The template takes the day with two digits and the full month name; the month and year form
  // below takes the first three letters of the same name.
  EXPECT_EQ(Bytes(DateDisplay(T("20240403"), kDateWritten)), "03 de Abril de 2024");
  EXPECT_EQ(Bytes(DateDisplay(T("20241225"), kDateMonthYear)), "Dic 2024");
  EXPECT_EQ(Bytes(DateDisplay(T("20240503"), kDateMonthYear)), "May 2024");
}

TEST_F(DateTest, JoinByLanguage) {
  EXPECT_EQ(Bytes(DateJoin(T("2024"), T("04"), T("03"))), "03-04-2024");
  SetLanguage("EN");
  EXPECT_EQ(Bytes(DateJoin(T("2024"), T("04"), T("03"))), "04-03-2024");
  // Seventy digits plus "-04-03" are more than the joined text may hold, so the call answers a
  // code instead of cutting the year.
  const std::string longYear(70, '9');
  EXPECT_EQ(DateJoin(StrFromC(longYear.c_str()), T("04"), T("03")).code(), rc::kStringTooLong);
  EXPECT_EQ(DateJoin(T("2024"), TextRef::Fail(rc::kBadData), T("03")).code(), rc::kBadData);
}

TEST_F(DateTest, ShiftByAmounts) {
  struct Case { const char* date; int64_t n; int unit; int64_t want; };
  // Month shifts first hold the day to the length of the target month: 31 January plus one month
  // stops at 29 February 2024. A day that is still too large afterwards runs into the next month,
  // as 29 February plus one year gives 1 March 2025.
  const Case cases[] = {
      {"20240131", 1, kDateMonths, 20240229}, {"20230131", 1, kDateMonths, 20230228},
      {"20241231", 2, kDateMonths, 20250303},  // month 14 counts 31 days, then the day carries over
      {"20241231", 1, kDateDays, 20250101},   {"20240229", 1, kDateYears, 20250301},
      {"20240101", -1, kDateDays, 20231231},  {"20240331", -1, kDateMonths, 20240229},
      {"20240115", -13, kDateMonths, 20221215}, {"20240301", -1, kDateDays, 20240229},
      {"20241231", 10000, kDateDays, 20520518}, // 10000 is still an amount
      {"20240101", -10000, kDateDays, 19960815},
      {"20240403", 0, 8, 20240403},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateShift(T(c.date), c.n, c.unit), c.want) << c.date << " + " << c.n << " unit " << c.unit;
  // Every four years hold 1461 days, so whole cycles move only the year, however many there are.
  EXPECT_EQ(DateShift(T("20240403"), -1461 * 6, kDateDays), 20000403);
  // A thousand cycles are 4000 years, and 2024 - 4000 is -1976. Month and day are still added as a
  // positive 403, so the number is -19759597.
  EXPECT_EQ(DateShift(T("20240403"), -1461 * 1000, kDateDays), -1976 * 10000 + 403);
  // An amount so far back that the year would overflow the date number stops at the floor of
  // -10^14 in every unit; the date it gives is no date.
  for (int unit : {kDateDays, kDateMonths, kDateYears}) {
    EXPECT_EQ(DateShift(T("20240403"), INT64_MIN, unit), DateShift(T("20240403"), -100'000'000'000'000, unit));
    EXPECT_FALSE(DateValid(DateShift(T("\xD3\xD3\xD3%4##"), -5555555555555555512, unit))) << unit;
  }
}

TEST_F(DateTest, ShiftByADateGivesDifferences) {
  struct Case { const char* date; int64_t other; int unit; int64_t want; };
  // A second argument above 10000 is read as a date and the answer is the first date minus it,
  // negative when the first is earlier. Months are 12 for each year plus the month difference:
  // 2024-04 against 2023-01 gives 12 + 3 = 15. An unknown unit gives 0.
  const Case cases[] = {
      {"20240301", 20240201, kDateDays, 29},  {"20240115", 20231215, kDateDays, 30},
      {"20240201", 20240301, kDateDays, -29}, {"20250101", 20240101, kDateDays, 365},  // whole years: 365
      {"20240403", 20230101, kDateMonths, 15}, {"20240403", 20230101, kDateYears, 1},
      {"20240403", 10001, kDateYears, 2023},  // 10001 is a date number already
      {"20240403", 20230101, 8, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DateShift(T(c.date), c.other, c.unit), c.want) << c.date << " - " << c.other << " unit " << c.unit;
}

TEST_F(DateTest, TheClockCanBeFixed) {
  EXPECT_EQ(DateToday(), kToday);
  // The time is in milliseconds since midnight, so 10:20:30 is 37230000.
  EXPECT_EQ(TimeNow(), 10 * 3600000 + 20 * 60000 + 30 * 1000);
  EXPECT_EQ(Bytes(DateDefault(T(""))), "20240403");
  // Only an empty text is replaced by today; any other passes as it is, without a check that it is
  // a date.
  EXPECT_EQ(Bytes(DateDefault(T("x"))), "x");
  // A null clock brings back the real one, so from here only ranges can be checked.
  DateClockSet(nullptr);
  EXPECT_TRUE(DateValid(DateToday()));
  EXPECT_GE(TimeNow(), 0);
  EXPECT_LT(TimeNow(), 24 * 3600000);
}

}  // namespace
