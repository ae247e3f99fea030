// VyrLocaleFactory and the eleven locales: every value of every locale by its code, exact code
// matching, parameters that change nothing, and the factory's capacity.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/VyrLocale/VyrLocaleFactory.h"
#include "engine/VyrLocale/VyrLocaleInstancer.h"

namespace {

// Holds the values that differ between locales, one row per language code. ExpectLocale compares a
// locale with its row and with the values all eleven share, which are written into the function
// itself. The tests make locales through a VyrLocaleFactory, which has the eleven registered once
// constructed, and take ownership of each object it returns. The last test fills the factory up to
// its capacity with plain locales.
struct Expected {
  const char* code;
  const char* name;
  const char* loading;
  const char* time;
  const char* short_date;
  const char* long_date;
  const char* decimal_separator;
  const char* group_separator;
  const char* negative;
  // Decimal places of plain numbers. Currency has its own count, which ExpectLocale fixes at 2, so
  // "ja" has 0 here and still 2 for currency.
  int digits;
  // Kept apart from the plain separators because they can differ: "sv" groups plain numbers with a
  // space but currency with a dot.
  const char* currency_decimal_separator;
  const char* currency_group_separator;
  const char* symbol;
  // In the patterns "n" marks the number and "$" the place of the symbol, whatever the symbol is:
  // "n $" belongs to the euro in "de" and to the dollar in "fc".
  const char* positive_pattern;
  const char* negative_pattern;
};

// Text is UTF-8 written as byte escapes: E2 82 AC is the euro sign, C2 A3 the pound and C2 A5 the
// yen. "Français" is split into two literals because a hex escape takes every hex digit that
// follows, so the "a" of "ais" would become part of \xA7. "Português" and "Español" need no split,
// as "s" and "o" are not hex digits.
const Expected kLocales[] = {
    {"nl", "Nederlands", "Bezig met Laden", "%H:%02M", "%d-%m-%Y", "%A %d %B %Y", ",", ".", "-n", 2, ",", ".",
     "\xE2\x82\xAC", "$ n", "$ -n"},
    {"uk", "English (UK)", "Loading", "%02H:%02M", "%02d/%02m/%Y", "%02d %B %Y", ".", ",", "-n", 2, ".", ",",
     "\xC2\xA3", "$n", "-$n"},
    {"us", "English (US)", "Loading", "%I:%02M %p", "%m/%d/%Y", "%A, %B %02d, %Y", ".", ",", "-n", 2, ".",
     ",", "$", "$n", "-$n"},
    {"fr",
     "Fran\xC3\xA7"
     "ais",
     "Chargement", "%02H:%02M", "%02d/%02m/%Y", "%A %d %B %Y", ",", " ", "-n", 2, ",", " ", "\xE2\x82\xAC",
     "n $", "-n $"},
    {"fc",
     "Fran\xC3\xA7"
     "ais",
     "Chargement", "%02H:%02M", "%Y-%02m-%02d", "%d %B %Y", ",", " ", "-n", 2, ",", " ", "$", "n $", "-n $"},
    {"de", "Deutsch", "Wird geladen", "%02H:%02M", "%02d.%02m.%Y", "%A, %d. %B %Y", ",", ".", "-n", 2, ",",
     ".", "\xE2\x82\xAC", "n $", "-n $"},
    {"it", "Italiano", "Caricamento in corso", "%H:%02M", "%02d/%02m/%Y", "%A %d %B %Y", ",", ".", "- n", 2,
     ",", ".", "\xE2\x82\xAC", "$ n", "-$ n"},
    {"ja", "Japanese", "Loading", "%H:%02M", "%Y/%02m/%02d", "%Y %m %d", ".", ",", "-n", 0, ".", ",",
     "\xC2\xA5", "$n", "-$n"},
    {"pr", "Portugu\xC3\xAAs", "Carregando", "%H:%02M", "%02d-%02m-%Y", "%A, %d de %B de %Y", ",", ".", "-n",
     2, ",", ".", "\xE2\x82\xAC", "n $", "-n $"},
    {"sp", "Espa\xC3\xB1ol", "Cargando", "%H:%02M", "%02d/%02m/%Y", "%A, %d de %B de %Y", ",", ".", "-n", 2,
     ",", ".", "\xE2\x82\xAC", "n $", "-n $"},
    {"sv", "svenska", "ladda", "%H:%02M", "%02d/%02m/%Y", "%A %d %B %Y", ",", " ", "-n", 2, ",", ".", "kr",
     "n ", "n "},
};

void ExpectLocale(const VyrLocaleInterface& locale, const Expected& e) {
  // Puts the language code into each failure message, since the checks are the same for all rows.
  SCOPED_TRACE(e.code);
  EXPECT_EQ(locale.GetLanguageCode(), e.code);
  EXPECT_EQ(locale.GetLanguageName(), e.name);
  EXPECT_EQ(locale.GetLoadingText(), e.loading);
  EXPECT_EQ(locale.GetDateTimeFormat().time, e.time);
  EXPECT_EQ(locale.GetDateTimeFormat().short_date, e.short_date);
  EXPECT_EQ(locale.GetDateTimeFormat().long_date, e.long_date);
  const auto& decimal = locale.GetNumberFormat().decimal;
  EXPECT_EQ(decimal.decimal_separator, e.decimal_separator);
  EXPECT_EQ(decimal.group_separator, e.group_separator);
  // From here on, literals stand for values common to the eleven locales. A new locale that
  // differs in one of them needs a new field in Expected.
  EXPECT_EQ(decimal.positive_sign, "+");
  EXPECT_EQ(decimal.negative_sign, "-");
  EXPECT_EQ(decimal.negative_pattern, e.negative);
  EXPECT_EQ(decimal.digits, e.digits);
  EXPECT_EQ(decimal.group_size, 3);
  EXPECT_EQ(decimal.option, 1);
  const auto& currency = locale.GetNumberFormat().currency;
  EXPECT_EQ(currency.decimal_separator, e.currency_decimal_separator);
  EXPECT_EQ(currency.group_separator, e.currency_group_separator);
  EXPECT_EQ(currency.symbol, e.symbol);
  EXPECT_EQ(currency.positive_pattern, e.positive_pattern);
  EXPECT_EQ(currency.negative_pattern, e.negative_pattern);
  EXPECT_EQ(currency.digits, 2);
  EXPECT_EQ(currency.group_size, 3);
  EXPECT_EQ(currency.option, 0);
  EXPECT_EQ(locale.GetStringFormat().opening_quote, "\"");
  EXPECT_EQ(locale.GetStringFormat().closing_quote, "\"");
  EXPECT_EQ(locale.GetStringFormat().flag, 0);
}

TEST(VyrLocaleFactory, MakesEachOfTheElevenLocalesFromItsCode) {
  VyrLocaleFactory factory(0);
  EXPECT_EQ(factory.GetInstancerCount(), 11);
  for (const Expected& expected : kLocales) {
    // The factory hands out a raw pointer that the caller must delete, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<VyrLocaleInterface> locale(factory.InstanceObject(0, expected.code, ""));
    ASSERT_NE(locale, nullptr) << expected.code;
    ExpectLocale(*locale, expected);
    // Parameters reach the instancer and change nothing.
    std::unique_ptr<VyrLocaleInterface> with_parameters(
        factory.InstanceObject(0, expected.code, "colour=red"));
    ASSERT_NE(with_parameters, nullptr);
    ExpectLocale(*with_parameters, expected);
  }
}

TEST(VyrLocaleFactory, CodesAreMatchedExactly) {
  VyrLocaleFactory factory(0);
  // Covers wrong case ("UK"), a known code with a letter added ("ukx"), the empty code, and ISO
  // codes that are not in use here: Spanish is "sp" and Portuguese "pr".
  for (const char* code : {"UK", "en", "gb", "es", "pt", "", "ukx"}) {
    EXPECT_EQ(factory.InstanceObject(0, code, ""), nullptr) << code;
  }
}

TEST(VyrLocaleFactory, InstancersDescribeTheirType) {
  VyrLocaleFactory factory(0);
  VyrInstancerInterface* instancer = factory.GetInstancerInterface("de");
  ASSERT_NE(instancer, nullptr);
  // The type named is the common interface, not a class for German. That is why asking for this
  // one type below returns all eleven.
  EXPECT_EQ(instancer->GetInstancedType(), "VyrLocaleInterface");
  EXPECT_EQ(instancer->GetParameterSpecification(), "");
  VyrVector<VyrInstancerInterface*> instancers;
  VyrVector<VyrString> codes;
  factory.GetInstancerInterfacesForType("VyrLocaleInterface", instancers, codes);
  // Copied into standard strings for the comparison. The codes must come back in the same order as
  // the rows of kLocales, not sorted by name.
  const std::vector<std::string> order(codes.begin(), codes.end());
  EXPECT_EQ(order,
            (std::vector<std::string>{"nl", "uk", "us", "fr", "fc", "de", "it", "ja", "pr", "sp", "sv"}));
}

TEST(VyrLocaleFactory, TakesFortyNineInstancersAtMost) {
  VyrLocaleFactory factory(0);
  // Eleven are there already, so i runs from 11 to 48 and adds 38 more, which makes 49. The code
  // "x48" is thus the last one that fits.
  for (int i = 11; i < 49; ++i) {
    EXPECT_TRUE(factory.RegisterInstancer(VyrString(0, "x%d", i),
                                          std::make_unique<VyrLocaleInstancer<VyrLocaleInterface>>(0)));
  }
  // std::move by itself moves nothing; the pointer is emptied only if the factory really takes it.
  // A refusal must leave it untouched, so the caller can still use or free the instancer.
  auto refused = std::make_unique<VyrLocaleInstancer<VyrLocaleInterface>>(0);
  EXPECT_FALSE(factory.RegisterInstancer("x49", std::move(refused)));
  EXPECT_NE(refused, nullptr);  // still the caller's
  EXPECT_EQ(factory.GetInstancerCount(), 49);
  // The refused code must not have been recorded either.
  EXPECT_EQ(factory.InstanceObject(0, "x49", ""), nullptr);
  // The instancer in the very last slot has to be found and work like the others.
  std::unique_ptr<VyrLocaleInterface> last(factory.InstanceObject(0, "x48", ""));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->GetLanguageCode(), "");  // the defaults of a plain locale
  EXPECT_EQ(last->GetDateTimeFormat().time, "%I:%M %p");
  // Filling the factory must not disturb the locales registered at the start.
  std::unique_ptr<VyrLocaleInterface> uk(factory.InstanceObject(0, "uk", ""));
  ASSERT_NE(uk, nullptr);
  EXPECT_EQ(uk->GetNumberFormat().currency.symbol, "\xC2\xA3");
}

}  // namespace
