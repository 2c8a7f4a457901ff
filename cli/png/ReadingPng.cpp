#include "cli/png/ReadingPng.h"

#include <QApplication>
#include <QImage>

#include "ui/main/ChartSharing.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::cli {

bool WriteReadingPng(const PaneText& pane, const std::string& path, std::string& error) {
    // No window appears: the pane is drawn offscreen unless the caller chose a platform.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "chenglan-cli";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    ui::ReadingPane view;
    view.resize(960, 720);
    view.show();
    view.ShowPaneText(pane);
    const QImage image = ui::ReadingImage(view, 2);
    if (image.save(QString::fromLocal8Bit(path.c_str()), "PNG")) return true;
    error = "cannot write " + path;
    return false;
}

}  // namespace chenglan::cli
