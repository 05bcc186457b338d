#include "fixtures/RenderFixture.h"

#include "engine/render/TestPattern.h"

using namespace engine;

namespace {

class RenderTestPatternTest : public RenderFixture {
protected:
    void SetUp() override {
        auto options = RenderOptions();
        options.dataDir = NINEFOLD_DATA_DIR;
        options.settings["render.width"] = "360";
        options.settings["render.height"] = "640";
        Restart(options);
    }
};

TEST_F(RenderTestPatternTest, ShowsItsMarksWhereTheyBelong) {
    TestPattern::Build();
    auto frame = Shoot();
    ASSERT_TRUE(frame && frame->ok());
    ASSERT_EQ(frame->width(), 360);
    // 50 pixels per unit: each corner marker is 20 pixels square in its corner of the screen.
    const int corner[4][2] = {{3, 3}, {356, 3}, {356, 636}, {3, 636}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(frame->At(corner[i][0], corner[i][1]), Pixel::Of(TestPattern::kCornerColors[i]));
        // Just past the marker, along the edge: the background (or a faint grid line), not the marker.
        const int x = corner[i][0] < 180 ? corner[i][0] + 24 : corner[i][0] - 24;
        EXPECT_FALSE(frame->At(x, corner[i][1]).Near(Pixel::Of(TestPattern::kCornerColors[i]), 40));
    }
    const Camera* camera = Camera::main();
    ASSERT_NE(camera, nullptr);
    for (size_t i = 0; i < TestPattern::kBarColors.size(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 at = camera->WorldToScreenPoint(Vector3{TestPattern::BarCenter(i)} + Vector3{0.2f, 0.2f, 0});
        EXPECT_TRUE(frame->At(at).Near(Pixel::Of(TestPattern::kBarColors[i]), 2)) << frame->At(at);
    }
    // The Chinese line: ink in a band around its position, 32 pixels tall here.
    const Vector3 text = camera->WorldToScreenPoint(Vector3{TestPattern::kTextPosition});
    const Pixel background = Pixel::Of(TestPattern::kBackground);
    int ink = 0;
    for (int y = static_cast<int>(text.y) - 14; y < static_cast<int>(text.y) + 14; ++y)
        for (int x = 60; x < 300; ++x)
            if (frame->At(x, y).r > 200 && !frame->At(x, y).Near(background, 30)) ++ink;
    EXPECT_GT(ink, 300);
    // And the art folder's pictures were drawn, not just the marks.
    EXPECT_GT(render().lastQuadCount(), 60);
}

} // namespace
