#pragma once
#include "exchange/status_tick_a.h"

#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>

// One network cell of the variant A status page: a hexagon with the cell's signal picture.
class HexCell : public QWidget {
    Q_OBJECT
public:
    explicit HexCell(QWidget* parent = nullptr);

    // Shows the picture of the lcd folder named `name` ("" clears it); a file that cannot
    // be loaded leaves the cell empty.
    void SetPicture(const std::string& bitmapDir, const std::string& name);
    const std::string& PictureName() const { return m_name; }
    bool HasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override { return {76, 66}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::string m_name;
    QPixmap m_picture;
};

// The serving cell in the middle, the six neighbour cells around it.
class StatusCellsA : public QWidget {
    Q_OBJECT
public:
    explicit StatusCellsA(QWidget* parent = nullptr);

    // A tick's pictures: nullopt leaves a cell as it is.
    void Apply(const CellPictures& pictures, const std::string& bitmapDir);

    HexCell* Serving;
    std::array<HexCell*, 6> Neighbours;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
};
