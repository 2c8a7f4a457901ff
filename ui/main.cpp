// 澄岚六爻: the desktop program.
#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("澄岚六爻V3.3"));
    return 0;
}
