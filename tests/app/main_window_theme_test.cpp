// The window follows the desktop's colours, light or dark: every caption, list and grid
// reads against what is really drawn behind it, and the page area takes the palette's
// colour. With KELM_SCREENSHOT_DIR set, the main window and a page are saved in both
// palettes (docs/screenshots/ holds the ones the README shows).
#include "app/ui/page_button.h"
#include "app/ui/page_factories.h"
#include "app/ui/page_host.h"
#include "base/customer_record.h"
#include "tests/app/main_window_fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QStyle>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace {

// A dark palette as a desktop's dark theme gives one.
QPalette DarkPalette() {
    // Every role that lists, buttons, links and tooltips read is set explicitly, so no colour of
    // the light standard palette shows through in dark mode.
    QPalette p;
    const QColor window(0x2b, 0x2b, 0x2b), base(0x1e, 0x1e, 0x1e), text(0xe6, 0xe6, 0xe6);
    const QColor button(0x35, 0x35, 0x35), highlight(0x3d, 0x7a, 0xd6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, button);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Link, QColor(0x8a, 0xb4, 0xf8));
    p.setColor(QPalette::Light, QColor(0x4a, 0x4a, 0x4a));
    p.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::Mid, QColor(0x24, 0x24, 0x24));
    p.setColor(QPalette::Dark, QColor(0x18, 0x18, 0x18));
    p.setColor(QPalette::Shadow, Qt::black);
    // Disabled text in these three roles gets a mid grey that stays visibly dimmer than the
    // enabled text.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// WCAG relative luminance: each sRGB channel is linearised, then weighted. Black gives 0, white 1,
// and the dark palette's window grey 0x2b gives about 0.024.
double Luminance(const QColor& c) {
    const auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The ratio runs from 1 (same colour) to 21 (white on black: 1.05 / 0.05), whichever argument
    // is lighter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour drawn most in a rectangle of the picture: a widget's background.
QColor MostDrawn(const QImage& image, const QRect& area) {
    // An ordered map, so on a tie the strict comparison below keeps the lowest QRgb value.
    std::map<QRgb, int> counts;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    QRgb most = 0;
    int best = -1;
    for (const auto& [colour, count] : counts)
        if (count > best) {
            best = count;
            most = colour;
        }
    // An area wholly outside the picture leaves the map empty and returns black.
    return QColor::fromRgb(most);
}

struct Theme {
    const char* name;
    QPalette palette;
    bool dark;
};

// Every visible caption and every list or grid in the window, against its background as
// drawn: WCAG's 4.5:1 for text.
void ExpectReadable(QWidget& window, const char* view) {
    const QImage picture = window.grab().toImage();
    int checked = 0;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden or tiny widgets are skipped, because their grabbed rectangle shows nothing of
        // their own.
        if (!widget->isVisible() || widget->width() < 4 || widget->height() < 4)
            continue;
        QColor text;
        QWidget* area = widget;
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            text = label->palette().color(label->text().contains("<a ") ? QPalette::Link
                                                                        : label->foregroundRole());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget); button && !button->text().isEmpty())
            text = button->palette().color(QPalette::ButtonText);
        else if (auto* items = qobject_cast<QAbstractItemView*>(widget);
                 items && items->model() && items->model()->rowCount() > 0) {
            text = items->palette().color(QPalette::Text);
            // A list or grid is measured on its viewport, where the rows are drawn, not on its
            // frame or headers.
            area = items->viewport();
        } else
            continue;
        const QRect rect(area->mapTo(&window, QPoint(0, 0)), area->size());
        const QColor background = MostDrawn(picture, rect);
        EXPECT_GE(Contrast(text, background), 4.5)
            << view << ": " << widget->metaObject()->className() << " " << widget->objectName().toStdString()
            << " text " << text.name().toStdString() << " on " << background.name().toStdString();
        ++checked;
    }
    // At least six checks must run, so a window that shows almost nothing cannot pass.
    EXPECT_GT(checked, 5) << view;
}

void Save(QWidget& window, const std::string& name) {
    const QString folder = qEnvironmentVariable("KELM_SCREENSHOT_DIR");
    // Without the variable, saving does nothing and the test only checks.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    EXPECT_TRUE(window.grab().save(folder + "/" + QString::fromStdString(name) + ".png"));
}

class MainWindowTheme : public ::testing::TestWithParam<bool> {
protected:
    // Restores the standard palette so later tests do not inherit the dark one.
    void TearDown() override { QApplication::setPalette(QApplication::style()->standardPalette()); }
};

} // namespace

TEST_P(MainWindowTheme, TheWindowAndItsPagesFollowThePaletteAndStayReadable) {
    const Theme theme = GetParam() ? Theme{"dark", DarkPalette(), true}
                                   : Theme{"light", QApplication::style()->standardPalette(), false};
    QApplication::setPalette(theme.palette);
    MainWindowFixture f;
    f.Set("Miscellaneous/Firmware", "1.10");
    // Pages are registered before the window is shown, so the tree holds them when the window
    // first appears.
    f.beforeShow = [&f] { RegisterPages(f.window->Pages(), f.ws, f.ui, &f.window->Lcd()); };
    f.Start();
    // A fixed size keeps the grabs and the saved pictures the same from run to run.
    f.window->resize(1024, 700);
    // Lets the resize and layout finish before the window is grabbed.
    QApplication::processEvents();

    // The page area is the palette's window colour, not a fixed light grey.
    const QImage picture = f.window->grab().toImage();
    QWidget& pageArea = f.Widget("Panel3");
    const QColor area =
        MostDrawn(picture, QRect(pageArea.mapTo(f.window.get(), QPoint(0, 0)), pageArea.size()));
    // The thresholds leave room around the expected colours: dark must stay below 0.1 (about 0.024
    // here) and light must stay above 0.5.
    if (theme.dark)
        EXPECT_LT(Luminance(area), 0.1) << area.name().toStdString();
    else
        EXPECT_GT(Luminance(area), 0.5) << area.name().toStdString();
    ExpectReadable(*f.window, "main window");
    Save(*f.window, std::string("main-window-") + theme.name);

    // A page of ticks and polarity pictures, as an installer leaves it.
    f.ws.Image.Uscite[0].FP = 0;
    f.ws.Image.Uscite[4].FP = 1;
    f.ws.Image.Uscite[2].Polarita = 0;
    // The fourth child of the first top-level node; the assertion below confirms it is the Outputs
    // page before anything is judged.
    f.Tree().setCurrentItem(f.Tree().topLevelItem(0)->child(3));
    QApplication::processEvents();
    ASSERT_EQ(f.window->PageNameButton().text(), "Outputs");
    ExpectReadable(*f.window, "outputs page");
    Save(*f.window, std::string("page-") + theme.name);
}

// Runs once with false (light) and once with true (dark), named Light and Dark in the results.
INSTANTIATE_TEST_SUITE_P(LightAndDark, MainWindowTheme, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });
