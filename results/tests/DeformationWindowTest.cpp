// The deformed mesh and the stress crosses of the strip in the result
// window, offscreen, as the result commands open it.
#include "ResultProject.h"
#include "platform/MeshView.h"
#include "platform/QImageCanvas.h"
#include "platform/testing/PixelCount.h"
#include "platform/testing/QtTestApp.h"
#include "platform/testing/Shots.h"
#include "project/FieldFormat.h"
#include "results/Pic.h"

#include <QApplication>
#include <QPointer>

namespace {


class DeformationWindowTest : public ResultProjectTest {
protected:
    static void SetUpTestSuite() { TestApplication(); }
    // The QPointer turns null when the window is destroyed elsewhere, and deleting null does
    // nothing, so this is right in both cases.
    void TearDown() override { delete pic.data(); }

    // The files, mode word and step are in place before Pic is constructed, since opening the
    // window is what reads them. Settle() then lets the pending drawing finish; counting pixels
    // before it could see an empty picture.
    void Open(const char* word, int step) {
        WriteAll();
        Data.DisplayMode = word;
        Data.DisplayStep = step;
        pic = new Pic(Data, platform);
        pic->resize(800, 560);
        pic->show();
        Settle();
    }
    int Count(Color c) const { return PixelCount(pic->Canvas().Image(), c); }

    QPointer<Pic> pic;
};

TEST_F(DeformationWindowTest, TheDeformedStripAtItsLastStep) {
    Open("FEMStressDeformation", 8);
    // Checked before the pixels: with no displacement in the view, the colour counts would say
    // nothing about a deformed mesh.
    ASSERT_GT(pic->View().MaxDisplacement, 0);
    EXPECT_GT(Count(IndexColor(Data, 5)), 100);
    EXPECT_GT(Count(IndexColor(Data, 0)), 100);
    Shot(pic, "deformed_mesh");
}

TEST_F(DeformationWindowTest, TheStressCrossesAtItsLastStep) {
    Open("FEMStressArrow", 8);
    ASSERT_GT(pic->View().ArrowStressMax, 0);
    EXPECT_GT(Count(IndexColor(Data, 2)), 50);  // tension
    EXPECT_GT(Count(IndexColor(Data, 1)), 50);  // compression
    Shot(pic, "stress_crosses");
}

}  // namespace
