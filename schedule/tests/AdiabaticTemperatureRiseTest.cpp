#include "platform/TextIO.h"
#include "schedule/AdiabaticTemperatureRise.h"

#include <gtest/gtest.h>

namespace {

TEST(AdiabaticTemperatureRise, HandInterpolatedCoefficients) {
    const std::string_view ordinary = CementNames[0], early = CementNames[2], slag = CementNames[4];
    struct Case {
        const char* name;
        std::string_view cement;
        double content, temp, finalTemp, riseRate;
    } cases[] = {
        // a = 0.115, b = 12, g = 0.00265, h = 0.0495.
        {"ordinary, 15 C", ordinary, 300, 15, 46.5, 0.8445},
        // Above 40 C the 40 C values: a = 0.11, b = 11, g = 0.0042, h = 0.71.
        {"ordinary, 45 C", ordinary, 300, 45, 44, 1.97},
        // Halfway between the 20 and 30 C rows.
        {"ordinary, 25 C", ordinary, 300, 25, 45.5, 1.3205},
        // The 30..40 C range continues the 20-30 slope: b = 9, g = 0.00085, h = 2.255.
        {"early strength, 35 C", early, 400, 35, 61, 2.595},
        {"slag B, 10 C", slag, 350, 10, 58.7, 0.489},
        // Below 10 C the 10-20 slope: b = 13.85, g = 0.00105, h = -0.023.
        {"slag B, 5 C", slag, 350, 5, 59.35, 0.3445},
        // Below 0 C the 0 C values: b = 14.5, g = 0.0008, h = -0.08.
        {"slag B, -5 C", slag, 350, -5, 60, 0.2},
        {"manual input", CementNames[6], 300, 20, 0, 0},
        {"unknown cement", "ポルトランド", 300, 20, 0, 0},
    };
    for (const auto& c : cases) {
        const AdiabaticRise r = CalcAdiabaticTemperatureRise(c.cement, c.content, c.temp);
        EXPECT_NEAR(r.FinalTemp, c.finalTemp, 1e-9) << c.name;
        EXPECT_NEAR(r.RiseRate, c.riseRate, 1e-12) << c.name;
    }
}

TEST(AdiabaticTemperatureRise, ProposalsShowAsTheDialogShowsThem) {
    const AdiabaticRise r = CalcAdiabaticTemperatureRise(CementNames[0], 300, 15);
    EXPECT_EQ(NumberText(r.FinalTemp), " 46.5");
    EXPECT_EQ(NumberText(r.RiseRate), " .8445");
    const AdiabaticRise hot = CalcAdiabaticTemperatureRise(CementNames[0], 300, 45);
    EXPECT_EQ(NumberText(hot.FinalTemp), " 44");
    EXPECT_EQ(NumberText(hot.RiseRate), " 1.97");
}

}  // namespace
