#pragma once
#include <QPixmap>
#include <QWidget>

#include <array>
#include <string>

// A picture of the lcd folder: bitmaps carry no transparency, so the colour of the corner
// pixel is taken as their background. Null when the file cannot be loaded.
QPixmap LoadLcdPicture(const std::string& path);

// An LCD-look display: four text lines in bold navy on a light green face and a
// picture area on the right (the signal level). Lines are numbered 1 to 4 from the top.
class LcdDisplay : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLines = 4;
    // The two lines that report the link to the module (network or a fault).
    static constexpr int kLinkLine1 = 2;
    static constexpr int kLinkLine2 = 3;

    explicit LcdDisplay(QWidget* parent = nullptr);

    // Text is Windows-1252, as the module's and the controller's texts are. Other line
    // numbers are ignored.
    void SetLine(int line, const std::string& text);
    std::string Line(int line) const;
    // A line as the window's own words (a language text, in whatever code page it came).
    void SetLineText(int line, const QString& text);
    QString LineText(int line) const;
    void ClearLines();

    // Loads the picture from a file; an empty path clears it. A file that cannot be
    // loaded clears the picture too and returns false.
    bool SetPicture(const std::string& path);
    bool HasPicture() const { return !m_picture.isNull(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont LcdFont() const;

    std::array<QString, kLines> m_lines;
    QPixmap m_picture;
};
