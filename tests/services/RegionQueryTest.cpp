/*
 * Pins down how a two-letter country code is taken from a locale string, and when the system is
 * asked for that locale. A table of spellings drives the locale parser, direct calls drive the
 * code parser, and the last test runs the query object over services that count how often the
 * locale is read.
 */
#include <gtest/gtest.h>

#include "platform/native/RecordingSystemServices.h"
#include "services/RegionQuery.h"
#include "tests/support/TestNames.h"

namespace larkspur {
namespace {

struct LocaleCase {
    const char* locale;
    const char* region;
};

class RegionFromLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(RegionFromLocaleTest, FindsTheTwoLetterRegion) {
    EXPECT_EQ(RegionFromLocale(GetParam().locale), GetParam().region) << GetParam().locale;
}

// A script tag is skipped ("zh-Hans-CN" gives "CN"), and a list is judged by its first entry
// ("fr-CA,en-US" gives "CA"). An empty expected region means none was found, as with the digits of
// "es-419".
INSTANTIATE_TEST_SUITE_P(Spellings, RegionFromLocaleTest,
                         ::testing::Values(LocaleCase{"ja-JP", "JP"}, LocaleCase{"de_DE.UTF-8", "DE"},
                                           LocaleCase{"fr_fr", "FR"}, LocaleCase{"zh-Hans-CN", "CN"},
                                           LocaleCase{"sr_RS@latin", "RS"}, LocaleCase{"ca_ES.UTF-8@valencia", "ES"},
                                           LocaleCase{"fr-CA,en-US", "CA"}, LocaleCase{"pt_BR:pt:en", "BR"},
                                           LocaleCase{"en", ""}, LocaleCase{"C", ""}, LocaleCase{"POSIX", ""},
                                           LocaleCase{"C.UTF-8", ""}, LocaleCase{"es-419", ""}, LocaleCase{"", ""},
                                           LocaleCase{"en-", ""}, LocaleCase{"x-_-", ""}),
                         [](const auto& info) { return testing::LiteralName(info.param.locale); });

TEST(RegionCodeTest, OnlyTwoLettersAreARegion) {
    EXPECT_EQ(ParseRegionCode("de"), "DE");
    EXPECT_EQ(ParseRegionCode("JP"), "JP");
    EXPECT_EQ(ParseRegionCode("DEU"), std::nullopt);
    EXPECT_EQ(ParseRegionCode("D"), std::nullopt);
    EXPECT_EQ(ParseRegionCode("4E"), std::nullopt);
    EXPECT_EQ(ParseRegionCode(""), std::nullopt);
}

TEST(RegionQueryTest, TheOverrideWinsAndTheLocaleIsAskedOtherwise) {
    RecordingSystemServices system("de_AT.UTF-8");
    EXPECT_EQ(RegionQuery(system).GetRegion(), "AT");
    EXPECT_EQ(RegionQuery(system, "JP").GetRegion(), "JP");
    // Two queries ran but the count is one: the override answered without reading the locale.
    EXPECT_EQ(system.localeQueries, 1);
}

}  // namespace
}  // namespace larkspur
