#pragma once
#include <QWidget>

class LeftColumn;

// The main window's client area: the left column beside the page area Panel3, or laid
// over it while the un-pinned page tree is popped out.
class FrameArea : public QWidget {
    Q_OBJECT
public:
    explicit FrameArea(QWidget* parent = nullptr);

    LeftColumn* Column() const { return m_column; }
    QWidget* PageArea() const { return m_pageArea; }
    int ColumnWidth() const { return m_columnWidth; }

    void Relayout();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    LeftColumn* m_column;
    QWidget* m_pageArea;
    int m_columnWidth;
};
