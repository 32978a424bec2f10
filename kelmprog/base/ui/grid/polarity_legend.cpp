/*
 * Builds a two-row legend. Each row puts the polarity picture for index 0 or 1 in the left column
 * and its caption in the right column, and that right column takes all spare width.
 */
#include "base/ui/grid/polarity_legend.h"

#include "base/ui/icons.h"

#include <QGridLayout>
#include <QLabel>

PolarityLegend::PolarityLegend(const QString& openAtRest, const QString& closedAtRest, QWidget* parent)
    : QWidget(parent) {
    setObjectName("PolarityLegend");
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(8);
    const QString texts[] = {openAtRest, closedAtRest};
    for (int polarity = 0; polarity < 2; ++polarity) {
        auto* picture = new QLabel(this);
        picture->setPixmap(PolarityImage(polarity));
        // The picture label carries no text, so its accessible name gives a screen reader the
        // letter drawn in it.
        picture->setAccessibleName(polarity ? QStringLiteral("H") : QStringLiteral("L"));
        auto* words = new QLabel(texts[polarity], this);
        layout->addWidget(picture, polarity, 0);
        layout->addWidget(words, polarity, 1);
    }
    layout->setColumnStretch(1, 1);
}
