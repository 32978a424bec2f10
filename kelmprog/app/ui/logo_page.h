#pragma once
#include <QWidget>

#include <functional>

class QLabel;
class QUrl;
struct Workspace;

// What the page area shows for the tree's root: the edition's picture, its release
// line and the maker's web address, centred on a silver panel.
class TfrmLogo : public QWidget {
    Q_OBJECT
public:
    explicit TfrmLogo(const Workspace& ws, QWidget* parent = nullptr);

    // Opens the web address; the user's browser by default. Tests replace it.
    std::function<bool(const QUrl&)> openUrl;

private:
    void OnLinkActivated();
};

// The picture file of the logo page, in the bitmap folder.
inline constexpr const char* kLogoPicture = "logo-vr7214.png";
