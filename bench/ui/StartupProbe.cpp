// Cold start of the desktop program, measured as a whole process from outside (for example with
// `/usr/bin/time -v`): `startup_probe main DIR` sets the application up as the program does and
// opens the main window on the application directory DIR, `startup_probe bare` a bare QMainWindow
// of the same size, `startup_probe bare-cjk` the bare window with one label in the panes' Chinese
// font (the floor the program is measured against).
// Each quits once its window has been exposed and painted in full: after the first paint of the
// window, when the events that paint brought have all been handled. It prints how many widgets
// were painted, so that a run that painted nothing shows.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "ui/main/ApplicationSetup.h"
#include "ui/main/MainWindow.h"

namespace {

// Counts paint events of the window's widgets and quits the application once the window has
// been painted and the event queue has run dry after it.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(QWidget* window) : window_(window) {}
    int painted() const { return painted_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->window() == window_) ++painted_;
            if (widget == window_ && !quitting_) {
                quitting_ = true;
                // A zero timer fires when the queue holds no other events: the rest of this
                // paint, and whatever it posted, is done by then.
                // exit(), not quit(): quitting closes the windows first, which is shutting down.
                QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
            }
        }
        return false;
    }

private:
    QWidget* window_;
    int painted_ = 0;
    bool quitting_ = false;
};

}  // namespace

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
    } else {
        chenglan::ui::SetUpApplication(app);
        window = std::make_unique<chenglan::ui::MainWindow>(QString::fromLocal8Bit(argc > 2 ? argv[2] : "."));
    }
    window->resize(848, 508);
    FirstPaintWatch watch(window.get());
    app.installEventFilter(&watch);
    window->show();
    const int status = app.exec();
    std::fprintf(stderr, "painted widgets: %d\n", watch.painted());
    std::fflush(stderr);
    std::_Exit(status);  // start-up ends here; tearing the window down is not part of it
}
