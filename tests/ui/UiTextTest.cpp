// Text: the DejaVu faces, measuring, wrapping, best fit, alignment and effects, and the
// clear failure when a font is missing.
#include <fstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/Font.h"
#include "platform/FontLibrary.h"
#include "platform/UiText.h"

namespace tl::test {
namespace {

// LoadDefault fills a library shared by the whole process, and Get looks a face up by style
// afterwards. The load is asserted first because the name checks dereference the pointers Get
// returns.
TEST(FontLibraryTest, LoadsTheDejaVuFacesAtStartUp) {
    std::string error;
    ASSERT_TRUE(FontLibrary::LoadDefault(&error)) << error;
    EXPECT_TRUE(error.empty());
    ASSERT_NE(FontLibrary::Get(FontStyle::REGULAR), nullptr);
    EXPECT_EQ(FontLibrary::Get(FontStyle::REGULAR)->name(), "DejaVuSans.ttf");
    EXPECT_EQ(FontLibrary::Get(FontStyle::BOLD)->name(), "DejaVuSans-Bold.ttf");
}

// Walks LoadFrom through three folders in turn: empty, regular face only, and regular plus a bold
// file with bad contents. The default faces are loaded first because the last check needs a bold
// face that was there before the failures.
TEST(FontLibraryTest, AMissingOrBrokenFontIsOneClearMessage) {
    ASSERT_TRUE(FontLibrary::LoadDefault(nullptr));
    TempDir dir;
    std::string error;
    EXPECT_FALSE(FontLibrary::LoadFrom({dir.path()}, &error));
    EXPECT_NE(error.find("DejaVuSans.ttf not found"), std::string::npos) << error;
    EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-dejavu-core"), std::string::npos) << error;
    // The message has to name the file, the folder searched and the package to install, all
    // without a line break.
    EXPECT_EQ(error.find('\n'), std::string::npos);

    // The regular face alone: the bold one is named.
    std::filesystem::copy_file(FontLibrary::DefaultSearchDirs()[0] / "DejaVuSans.ttf",
                               dir / "DejaVuSans.ttf");
    const bool found = std::filesystem::exists(dir / "DejaVuSans.ttf");
    if (found) {
        // With the regular file in place the search gets past it, so the complaint must now be
        // about the bold one.
        EXPECT_FALSE(FontLibrary::LoadFrom({dir.path()}, &error));
        EXPECT_NE(error.find("DejaVuSans-Bold.ttf not found"), std::string::npos) << error;
    }
    // A file that is no font.
    std::ofstream(dir / "DejaVuSans-Bold.ttf") << "not a font at all";
    // The temporary stream that wrote the text is destroyed at the end of its statement, so the
    // file is flushed and closed before the load reads it.
    EXPECT_FALSE(FontLibrary::LoadFrom({dir.path()}, &error));
    EXPECT_NE(error.find("cannot be used"), std::string::npos) << error;

    // A failed load leaves the faces already loaded in place.
    EXPECT_NE(FontLibrary::Get(FontStyle::BOLD), nullptr);
}

// Opens the same file as two separate fonts. One has glyphs prepared ahead and the other does all
// its work inside GetGlyph; metrics, atlas positions and pixels must then match exactly.
TEST(FontLibraryTest, GlyphsPreparedOnAnotherThreadBakeTheSameAsOnTheSpot) {
    ASSERT_TRUE(FontLibrary::LoadDefault(nullptr));
    std::filesystem::path file;
    for (const auto& dir : FontLibrary::DefaultSearchDirs()) {
        if (std::filesystem::exists(dir / FontLibrary::kBoldFile))
            file = dir / FontLibrary::kBoldFile;
        if (!file.empty()) break;
    }
    ASSERT_FALSE(file.empty());
    std::string error;
    auto prepared = Font::FromFile(file, &error);
    auto direct = Font::FromFile(file, &error);
    ASSERT_TRUE(prepared && direct) << error;
    // Some prepared on a worker (twice over, and a space with no picture), some not.
    std::thread worker([&] { prepared->PrepareGlyphs(U"Goal! 90g"); });
    // The join comes before any further use of the font, so the two threads never work on it at
    // the same time.
    worker.join();
    prepared->PrepareGlyphs(U"oa");
    // Both fonts are asked for the same characters in the same order, so atlas positions can be
    // compared as well as sizes. The x and W were in neither PrepareGlyphs call, which covers a
    // glyph baked on demand after prepared ones.
    for (const char32_t c : std::u32string(U"Goal! 90gxW")) {
        SCOPED_TRACE(static_cast<int>(c));
        const Font::Glyph& a = prepared->GetGlyph(c);
        const Font::Glyph& b = direct->GetGlyph(c);
        ASSERT_EQ(a.baked, b.baked);
        EXPECT_EQ(a.baked, c != U' ');
        EXPECT_EQ(a.u0, b.u0);
        EXPECT_EQ(a.v0, b.v0);
        EXPECT_EQ(a.x0, b.x0);
        EXPECT_EQ(a.y0, b.y0);
        EXPECT_EQ(a.width, b.width);
        EXPECT_EQ(a.height, b.height);
        // Comparing addresses shows that a second request returns the stored glyph and not a new
        // one.
        EXPECT_EQ(&prepared->GetGlyph(c), &a);  // baked once
    }
    EXPECT_EQ(prepared->atlas().pixels, direct->atlas().pixels);
}

TEST(FontLibraryTest, MeasuredWidthsFollowTheText) {
    const float goal = UiText::MeasureWidth("Goal", 24.0f);
    EXPECT_GT(goal, 0.0f);
    EXPECT_GT(UiText::MeasureWidth("Goal!", 24.0f), goal);
    // Width grows in proportion to font size: twice the size gives twice the width.
    EXPECT_NEAR(UiText::MeasureWidth("Goal", 48.0f), 2.0f * goal, 1e-3f);
    EXPECT_GT(UiText::MeasureWidth("Goal", 24.0f, FontStyle::BOLD), goal);
    // DejaVu's digits share one advance, so the clock never jitters: "00:00" = "59:59".
    EXPECT_NEAR(UiText::MeasureWidth("0000", 24.0f), 4.0f * UiText::MeasureWidth("0", 24.0f),
                1e-3f);
    EXPECT_NEAR(UiText::MeasureWidth("00:00", 24.0f), UiText::MeasureWidth("59:59", 24.0f), 1e-3f);
    // The widest line of several.
    EXPECT_NEAR(UiText::MeasureWidth("Half\nTime", 24.0f),
                std::max(UiText::MeasureWidth("Half", 24.0f), UiText::MeasureWidth("Time", 24.0f)),
                1e-3f);
    // Accents and broken bytes measure; nothing breaks.
    EXPECT_GT(UiText::MeasureWidth("Côte d'Ivoire", 24.0f), UiText::MeasureWidth("Cote", 24.0f));
    // The bytes 0xff and 0xfe never occur in valid UTF-8, yet they must still take up some width.
    EXPECT_GT(UiText::MeasureWidth("\xff\xfe", 24.0f), 0.0f);
}

TEST_F(UiFixture, LabelsWrapToTheirRectAndShrinkToFit) {
    UiRect* r = UiRect::Create("Notice", &Canvas()->transform());
    r->sizeDelta = {200.0f, 300.0f};
    auto* text = r->gameObject()->AddComponent<UiText>();
    text->text = "Watch Video Ad to Get +1 Power Kicks";
    text->fontSize = 24.0f;
    t.Frames(1);
    // Without wrapping the label stays on one line even though it is wider than its 200 unit rect.
    EXPECT_EQ(text->LineCount(), 1);
    EXPECT_GT(text->PreferredWidth(), 200.0f);

    text->wrap = true;
    // No frame runs after wrap is set, so the line count has to reflect the change as soon as it
    // is asked for.
    EXPECT_GT(text->LineCount(), 1);
    EXPECT_NEAR(text->PreferredHeight(),
                text->LineCount() * text->ResolvedFont()->LineHeight(24.0f), 1e-3f);
    // Every line fits; the lines' glyph quads stay inside the rect's width (plus the
    // distance-field margin around each glyph).
    const UiDrawList& list = ui.BuildDrawList();
    // The padding is measured at the bake size, so it is scaled to the 24 unit font; the extra 1
    // is tolerance. The rect is centred on x 640 and 200 wide, which gives the limits 540 and 740.
    const float margin = Font::kSdfPadding * 24.0f / Font::kBakeSize + 1.0f;
    for (const UiVertex& v : list.vertices()) {
        EXPECT_GE(v.pos.x, 540.0f - margin);
        EXPECT_LE(v.pos.x, 740.0f + margin);
    }

    text->text = "Time Remaining\n30 min";
    text->wrap = false;
    // An explicit newline still breaks the line with wrapping off.
    EXPECT_EQ(text->LineCount(), 2);

    text->text = "Trinidad and Tobago";
    text->bestFit = true;
    text->minFontSize = 8.0f;
    r->sizeDelta = {120.0f, 30.0f};
    t.Frames(1);
    // Wrapping is still off, so the text can only fit 120 by 30 by shrinking. The size must end up
    // below the 24 asked for but not under the minimum of 8.
    EXPECT_LT(text->EffectiveFontSize(), 24.0f);
    EXPECT_GE(text->EffectiveFontSize(), 8.0f);
    EXPECT_LE(UiText::MeasureWidth(text->text, text->EffectiveFontSize()), 120.0f + 1e-3f);
}

TEST_F(UiFixture, AlignmentPlacesTheLineInItsRect) {
    UiRect* r = UiRect::Create("Score", &Canvas()->transform());
    r->sizeDelta = {400.0f, 100.0f};  // x 440..840
    auto* text = r->gameObject()->AddComponent<UiText>();
    text->text = "2 - 1";
    text->fontSize = 40.0f;
    // Sets the anchor, rebuilds the draw list and returns the smallest and largest x of its
    // vertices. The label is the only thing drawn, so these are the ends of its line, glyph
    // margins included.
    auto left = [&](UiTextAnchor a) {
        text->alignment = a;
        float minX = 1e30f, maxX = -1e30f;
        for (const UiVertex& v : ui.BuildDrawList().vertices()) {
            minX = std::min(minX, v.pos.x);
            maxX = std::max(maxX, v.pos.x);
        }
        return glm::vec2(minX, maxX);
    };
    t.Frames(1);
    const float slack = 400.0f - text->PreferredWidth();
    const glm::vec2 l = left(UiTextAnchor::MIDDLE_LEFT);
    const glm::vec2 c = left(UiTextAnchor::MIDDLE_CENTER);
    const glm::vec2 rr = left(UiTextAnchor::MIDDLE_RIGHT);
    // Comparing two left ends cancels the glyph margin, which is the same in both, so the
    // tolerance can be tight.
    EXPECT_NEAR(c.x - l.x, slack * 0.5f, 1e-2f);
    EXPECT_NEAR(rr.x - l.x, slack, 1e-2f);
    EXPECT_LT(l.x, 440.0f);          // the first glyph's margin reaches past the edge...
    EXPECT_GT(l.x, 440.0f - 10.0f);  // ...by less than the margin
}

TEST_F(UiFixture, OutlineAndShadowKeepLabelsReadable) {
    UiRect* r = UiRect::Create("Clock", &Canvas()->transform());
    auto* text = r->gameObject()->AddComponent<UiText>();
    text->text = "45:00";
    text->fontSize = 32.0f;
    t.Frames(1);
    const size_t plain = ui.BuildDrawList().vertices().size();
    // Five characters at four vertices each make 20, the baseline for the shadow check at the end.
    ASSERT_EQ(plain, 5u * 4u);
    EXPECT_FLOAT_EQ(ui.drawList().vertices()[0].edge, Font::kSdfEdge);

    text->outlineWidth = 2.0f;
    text->outlineColor = {0.0f, 0.0f, 0.0f, 1.0f};
    // This reference points into the draw list, so its checks come before the next BuildDrawList
    // call.
    const UiVertex& v = ui.BuildDrawList().vertices()[0];
    EXPECT_LT(v.edge, Font::kSdfEdge);  // the glyph reaches further out, in the outline colour
    EXPECT_EQ(v.outline, UiDrawList::PackColor({0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(v.mode, 1.0f);

    text->shadowOffset = {2.0f, -2.0f};
    // The outline is still on here, yet the count only doubles from 20 to 40: the shadow adds a
    // second set of quads, while the outline is drawn within the existing ones.
    EXPECT_EQ(ui.BuildDrawList().vertices().size(), 2 * plain);  // shadow first, then the text
}

}  // namespace
}  // namespace tl::test
