#pragma once
#include <QApplication>

class Ui;

// The application object of Kelmprog: an exception that slips out of any event
// handler is shown in a warning box and the event loop goes on.
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    void SetUi(Ui* ui) { m_ui = ui; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    void Report(const char* message);

    Ui* m_ui = nullptr;
};
