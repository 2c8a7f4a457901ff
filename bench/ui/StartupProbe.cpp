// Cold start of the desktop program, measured as a whole process from outside (for example with
// `/usr/bin/time -v`): `startup_probe main DIR` opens the main window on the application directory
// DIR, `startup_probe bare` a bare QMainWindow of the same size; each quits as soon as its window
// has been shown and painted once. `startup_probe bare-cjk` is the bare window with one label in
// the panes' Chinese font, to tell the font's share from the program's.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstring>
#include <memory>

#include "ui/main/MainWindow.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool bare = argc > 1 && std::strncmp(argv[1], "bare", 4) == 0;
    std::unique_ptr<QMainWindow> window;
    if (bare) {
        window = std::make_unique<QMainWindow>();
        if (std::strcmp(argv[1], "bare-cjk") == 0) {
            auto* label = new QLabel(QStringLiteral("干支：  己卯年  丙子月  ━　━×"));
            label->setFont(QFont(QStringLiteral("Noto Sans Mono CJK SC"), 12));
            window->setCentralWidget(label);
        }
    }
    else window = std::make_unique<chenglan::ui::MainWindow>(QString::fromLocal8Bit(argc > 2 ? argv[2] : "."));
    window->resize(848, 508);
    window->show();
    // The first pass of the event loop paints the shown window; then quit.
    QTimer::singleShot(0, &app, [&] {
        window->repaint();
        app.quit();
    });
    return app.exec();
}
