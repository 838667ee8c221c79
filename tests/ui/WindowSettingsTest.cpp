// The window as the user left it: its place and size, the bands and the text view's font come
// back at the next start; missing or damaged settings, or settings that do not fit, leave the first
// start as it always is, and a place off every screen gives way to the first start's.

#include "SjisText.h"
#include "TempDir.h"
#include "Unit1.h"

#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

// What the settings cover, as a window shows it.
struct Shown {
    TWindowPlacement placement;
    std::vector<std::pair<int, int>> bands; // row and left edge, in the order of the bands
    std::vector<int> bandTops;              // where the controls stand
    TFont viewFont;
    TFont dialogFont;

    static Shown Of(const TKelvaneForm& form) {
        Shown shown{form.Placement(), {}, {}, form.Info->Font(), form.FD->Font};
        for (const auto& band : form.ControlBar1->BandPlaces()) {
            shown.bands.emplace_back(band.Row, band.Left);
            shown.bandTops.push_back(band.Control->Top());
        }
        return shown;
    }
};

void ExpectSame(const Shown& a, const Shown& b, const char* name) {
    EXPECT_EQ(a.placement.Left, b.placement.Left) << name;
    EXPECT_EQ(a.placement.Top, b.placement.Top) << name;
    EXPECT_EQ(a.placement.ClientWidth, b.placement.ClientWidth) << name;
    EXPECT_EQ(a.placement.ClientHeight, b.placement.ClientHeight) << name;
    EXPECT_EQ(a.placement.Maximized, b.placement.Maximized) << name;
    EXPECT_EQ(a.bands, b.bands) << name;
    EXPECT_EQ(a.bandTops, b.bandTops) << name;
    EXPECT_EQ(a.viewFont, b.viewFont) << name;
    EXPECT_EQ(a.dialogFont, b.dialogFont) << name;
}

class WindowSettingsTest : public testing::Test {
  protected:
    TempDir dir;
    TSettingsFile file{TUserStateFile(dir / "Kelvane.INI", false)};
};

TEST_F(WindowSettingsTest, WhatTheUserLeftComesBack) {
    TKelvaneForm left;
    left.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(left.Widget()));
    left.SetPlacement({40, 30, 600, 400, false});
    left.ControlBar1->MoveBand(left.ToolBar4, 0, 430); // the run button after the server box
    left.ControlBar1->MoveBand(left.InputData, 0, 500);
    const TFont chosen{SjisText("ＭＳ ゴシック"), -16, {TFontStyle::Bold}, clRed, SHIFTJIS_CHARSET};
    left.Info->SetFont(chosen);
    left.FD->Font = chosen;
    left.Close();
    left.SaveSettings(file);

    TKelvaneForm next;
    next.RestoreSettings(file);
    next.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(next.Widget()));
    ExpectSame(Shown::Of(next), Shown::Of(left), "restored");
    EXPECT_EQ(next.ControlBar1->RowCount(), 2);
    EXPECT_EQ(next.ControlBar1->RowOf(next.ToolBar4), 0);
    EXPECT_EQ(next.Info->Font(), chosen);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(next.Info->Widget())->font().pixelSize(), 16);
    EXPECT_EQ(next.ClientWidth(), 600);
    EXPECT_EQ(next.Info->Top(), next.ControlBar1->Height());
}

TEST_F(WindowSettingsTest, MaximisedWindowComesBackMaximised) {
    TKelvaneForm left;
    left.SetPlacement({40, 30, 600, 400, true});
    left.SaveSettings(file);
    TKelvaneForm next;
    next.RestoreSettings(file);
    next.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(next.Widget()));
    EXPECT_TRUE(next.Placement().Maximized);
}

// Whatever the file holds that the window cannot take, it starts as at first.
TEST_F(WindowSettingsTest, NoUsableSettingsGiveTheFirstStart) {
    TKelvaneForm fresh;
    const Shown first = Shown::Of(fresh);
    EXPECT_EQ(first.placement.Left, 262);
    EXPECT_EQ(first.placement.Top, 107);
    EXPECT_EQ(first.placement.ClientWidth, 477);
    EXPECT_EQ(first.placement.ClientHeight, 332);

    std::string good;
    {
        TKelvaneForm left;
        left.SetPlacement({40, 30, 600, 400, false});
        left.SaveSettings(file);
        good = ReadBytes(dir / "Kelvane.INI");
    }
    auto with = [&](const std::string& from, const std::string& to) {
        std::string bytes = good;
        const std::size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return bytes.replace(at, from.size(), to);
    };
    const struct {
        const char* name;
        std::string bytes; // none: no file at all
        bool exists;
    } cases[] = {
        {"missing", "", false},
        {"empty", "", true},
        {"cut short", good.substr(0, good.size() / 2), true},
        {"a band of another name", with("ToolBar4=", "ToolBar9="), true},
        {"a band missing", with("ToolBar4=", "Remark="), true},
        {"an empty row before a band", with("ToolBar4=1,", "ToolBar4=3,"), true},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(dir / "Kelvane.INI");
        if (c.exists) WriteBytes(dir / "Kelvane.INI", c.bytes);
        TKelvaneForm form;
        form.RestoreSettings(file);
        ExpectSame(Shown::Of(form), first, c.name);
    }
}

TEST_F(WindowSettingsTest, PlaceOffEveryScreenGivesWayToTheFirstStarts) {
    for (const TWindowPlacement& off : {TWindowPlacement{9000, 9000, 500, 300, false},
                                        TWindowPlacement{-490, 100, 500, 300, false},
                                        TWindowPlacement{100, -300, 500, 300, false}}) {
        {
            TKelvaneForm left;
            left.SetPlacement(off);
            left.SaveSettings(file);
        }
        TKelvaneForm next;
        next.RestoreSettings(file);
        const TWindowPlacement placed = next.Placement();
        EXPECT_EQ(placed.Left, 262) << off.Left << "," << off.Top;
        EXPECT_EQ(placed.Top, 107) << off.Left << "," << off.Top;
        EXPECT_EQ(placed.ClientWidth, 500);
        EXPECT_EQ(placed.ClientHeight, 300);
    }
    EXPECT_TRUE(TForm::OnAScreen({10, 10, 500, 300, false}));
}

} // namespace
