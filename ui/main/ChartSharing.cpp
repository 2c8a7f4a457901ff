#include "ui/main/ChartSharing.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <string>

#include "engine/ChartShareText.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

bool ChartTextToShare(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo, QString& text) {
    std::string pane, analysis;
    QString error;
    if (!ToGbk(sixLinePane.toPlainText(), pane, error) || !ToGbk(memo, analysis, error)) {
        Tell(parent, ErrorCaption(), error, QMessageBox::Critical);
        return false;
    }
    text = FromGbk(ChartShareText(pane, analysis));
    return true;
}

bool CopyChartText(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo) {
    QString text;
    if (!ChartTextToShare(parent, sixLinePane, memo, text)) return false;
    if (text.isEmpty()) {
        Tell(parent, HintCaption(), QStringLiteral("没有可复制的盘面，请先排盘。"));
        return false;
    }
    QApplication::clipboard()->setText(text);
    return true;
}

}  // namespace chenglan::ui
