#pragma once
#include <QWidget>

// The legend of the polarity pictures: "L" with a falling edge beside the words for a
// contact open at rest, "H" with a rising edge beside those for one closed at rest.
class PolarityLegend : public QWidget {
    Q_OBJECT
public:
    PolarityLegend(const QString& openAtRest, const QString& closedAtRest, QWidget* parent = nullptr);
};
