// TFrmMain: the main window — record list, the two reading panes, the memo, the bottom panel
// with the casting controls and topic buttons, the main menu, start-up and shutdown.
#pragma once

#include <QMainWindow>
#include <QPointer>

#include "ui/MainSettings.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;
class QPushButton;
class QTreeWidget;
class QAction;

namespace chenglan::ui {

class ReadingPane;

class TFrmMain : public QMainWindow {
    Q_OBJECT
public:
    // `appDir` is the application directory holding dat/.
    explicit TFrmMain(const QString& appDir, QWidget* parent = nullptr);
    ~TFrmMain() override;

    QString AppDir() const { return appDir_; }
    ReadingPane* SixLinePane() const { return Redtmorvel; }
    ReadingPane* PlumPane() const { return Redtmeihua; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    void BuildBottomPanel(QWidget* panel);
    void BuildMenus();
    void FormShow();
    void ApplySettings();
    void BtoNewGuaClick();
    void lstquRightClick();
    void OpenHelpFile(const QString& name);
    QString SettingsPath() const;

    QString appDir_;
    MainSettings settings_;
    bool shown_ = false;

    QSplitter* splitter_ = nullptr;
    QTreeWidget* ListView1 = nullptr;
    QTabWidget* Page1 = nullptr;
    ReadingPane* Redtmorvel = nullptr;
    ReadingPane* Redtmeihua = nullptr;
    QPlainTextEdit* MeoDec = nullptr;
    QPushButton* BtoNewGua = nullptr;
    QLineEdit* Edtname = nullptr;
    QLineEdit* Cbolei = nullptr;
    QComboBox* lstqu = nullptr;
    QToolButton* SpeedButton1 = nullptr;
    QToolButton* SbtoSave = nullptr;
    QPushButton* Btobg = nullptr;
    QComboBox* CboQiGua = nullptr;
    QToolButton* SpeedButton2 = nullptr;
};

}  // namespace chenglan::ui
