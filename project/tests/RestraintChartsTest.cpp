#include "platform/testing/TempFolder.h"
#include "project/ProgramData.h"
#include "project/RestraintCharts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The numbers 1, 2, ..., count, so every value tells its place in the file;
// blanks, commas and line ends mixed as a hand-made file would have them.
std::string NumberedChartFile(int count) {
    std::ostringstream out;
    for (int k = 1; k <= count; ++k) out << k << (k % 7 == 0 ? "\r\n" : k % 3 == 0 ? ", " : " ");
    return out.str();
}

TEST(RestraintCharts, EveryValueLandsInItsChartRowAndColumn) {
    ProgramData Data;
    InitRestraintCharts(Data);
    std::istringstream in(NumberedChartFile(5130));
    ReadRestraintCharts(Data, in);
    EXPECT_TRUE(Data.RNRMChartLoaded);

    // Chart (0, RN): 21 abscissae, then 26 rows of 21, the first row of the file for Ec/Er 0 (row 26).
    EXPECT_EQ(Data.RNRMChartLH(1, 0, 0), 1);
    EXPECT_EQ(Data.RNRMChartLH(21, 0, 0), 21);
    EXPECT_EQ(Data.RNRMChartValue(26, 1, 0, 0), 22);
    EXPECT_EQ(Data.RNRMChartValue(26, 21, 0, 0), 42);
    EXPECT_EQ(Data.RNRMChartValue(1, 1, 0, 0), 22 + 25 * 21);
    EXPECT_EQ(Data.RNRMChartValue(1, 21, 0, 0), 567);
    // Chart (0, RM1) begins right after, with 20 abscissae.
    EXPECT_EQ(Data.RNRMChartLH(1, 0, 1), 568);
    EXPECT_EQ(Data.RNRMChartLH(20, 0, 1), 587);
    EXPECT_EQ(Data.RNRMChartValue(26, 1, 0, 1), 588);
    // Type 1 starts after 567 + 2 * 540 numbers; its charts have 27 columns.
    EXPECT_EQ(Data.RNRMChartLH(1, 1, 0), 1648);
    EXPECT_EQ(Data.RNRMChartValue(1, 27, 1, 0), 1647 + 729);
    // The last chart (2, RM2): 16 columns, ending on the file's last number in row 1.
    EXPECT_EQ(Data.RNRMChartLH(1, 2, 2), 4699);
    EXPECT_EQ(Data.RNRMChartValue(26, 1, 2, 2), 4715);
    EXPECT_EQ(Data.RNRMChartValue(1, 16, 2, 2), 5130);

    // Row 0, column 0 and the columns beyond a chart's count stay zero.
    EXPECT_EQ(Data.RNRMChartValue(0, 1, 0, 0), 0);
    EXPECT_EQ(Data.RNRMChartValue(5, 0, 1, 1), 0);
    EXPECT_EQ(Data.RNRMChartValue(5, 21, 0, 1), 0);
    EXPECT_EQ(Data.RNRMChartLH(0, 2, 0), 0);
    EXPECT_EQ(Data.RNRMChartLH(17, 2, 0), 0);

    EXPECT_EQ(Data.RNRMChartRowCount, 26);
    EXPECT_EQ(Data.RNRMChartColumnCount(0, 0), 21);
    EXPECT_EQ(Data.RNRMChartColumnCount(0, 2), 20);
    EXPECT_EQ(Data.RNRMChartColumnCount(1, 1), 27);
    EXPECT_EQ(Data.RNRMChartColumnCount(2, 2), 16);
    EXPECT_EQ(Data.RNRMChartEcEr(1), 50);
    EXPECT_EQ(Data.RNRMChartEcEr(26), 0);
    EXPECT_EQ(Data.RNRMChartEcEr(0), 0);
}

class LoadRestraintChartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Data.AppPath = folder_.string();
    }
    void WriteChartFile(int count) { std::ofstream(folder_ / "rnrm.dat") << NumberedChartFile(count); }

    TempFolder temp_{"rnrm"};
    const std::filesystem::path folder_ = temp_.Path();
    ProgramData Data;
};

TEST_F(LoadRestraintChartsTest, ReadsTheFileBesideTheProgram) {
    WriteChartFile(5130);
    EXPECT_FALSE(LoadRestraintCharts(Data).has_value());
    EXPECT_TRUE(Data.RNRMChartLoaded);
    EXPECT_EQ(Data.RNRMChartValue(1, 16, 2, 2), 5130);
}

TEST_F(LoadRestraintChartsTest, MissingOrShortFileLeavesNoChartsAndSaysWhy) {
    const std::string path = (folder_ / "rnrm.dat").string();
    const auto missing = LoadRestraintCharts(Data);
    ASSERT_TRUE(missing.has_value());
    EXPECT_NE(missing->find(path), std::string::npos) << *missing;
    EXPECT_NE(missing->find("ファイルがありません。"), std::string::npos) << *missing;
    EXPECT_NE(missing->find("ＣＰ法の外部拘束係数を図表から求めることはできません。"), std::string::npos);
    EXPECT_FALSE(Data.RNRMChartLoaded);

    WriteChartFile(5129);
    const auto shortFile = LoadRestraintCharts(Data);
    ASSERT_TRUE(shortFile.has_value());
    EXPECT_NE(shortFile->find("数値が足りません"), std::string::npos) << *shortFile;
    EXPECT_FALSE(Data.RNRMChartLoaded);
    EXPECT_EQ(Data.RNRMChartLH(1, 0, 0), 0) << "what was read of a short file is dropped";
    EXPECT_EQ(Data.RNRMChartValue(1, 1, 2, 2), 0);
    EXPECT_EQ(Data.RNRMChartEcEr(1), 50) << "the ordinates are the charts' own";
}

// Edited by hand, the file is read by the grammar of a box: full-width
// digits are the digits; a value with letters behind it is no number,
// named by its line and place, never read as the digits before them; and
// the program starts without the charts, saying so.
TEST_F(LoadRestraintChartsTest, AHandEditedValueIsReadAsTypedOrNamedByItsLine) {
    std::string text = NumberedChartFile(5130);
    text.replace(0, 1, "\xEF\xBC\x91");  // "１"
    std::ofstream(folder_ / "rnrm.dat") << text;
    EXPECT_FALSE(LoadRestraintCharts(Data).has_value());
    EXPECT_EQ(Data.RNRMChartLH(1, 0, 0), 1);

    text = NumberedChartFile(5130);
    text.replace(text.find("8 9,"), 4, "8 9x,");
    std::ofstream(folder_ / "rnrm.dat") << text;
    const auto refused = LoadRestraintCharts(Data);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("rnrm.dat の 2 行目「9 番目の値」が「9x」です。数値でなければなりません。"), std::string::npos)
        << *refused;
    EXPECT_FALSE(Data.RNRMChartLoaded);
    EXPECT_EQ(Data.RNRMChartLH(8, 0, 0), 0) << "nothing of it kept";
}

}  // namespace
