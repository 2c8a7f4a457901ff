// The chart settings dialog (排盘设置) and its settings in dat/set.ini, section "set": qiangua
// (the first line of 乾 from 子 or from 午), nagan (show the na-jia stems) and timegua (time
// casting counts months by the solar terms or by the lunar month).
#pragma once

#include <QDialog>
#include <QString>

class QButtonGroup;
class QCheckBox;

namespace chenglan::ui {

struct ChartSettingsChoice {
    int qiangua = 0;
    bool nagan = false;
    int timegua = 0;

    // Missing file or keys give the defaults.
    static ChartSettingsChoice Load(const QString& iniPath);
    // Writes the three keys, keeping whatever else the file holds. False when it cannot write.
    bool Save(const QString& iniPath) const;
};

class ChartSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // `appDir` holds dat/set.ini.
    explicit ChartSettingsDialog(const QString& appDir, QWidget* parent = nullptr);

    void onSave();

private:
    QString iniPath_;
    QButtonGroup* qianFirstLineGroup_ = nullptr;
    QCheckBox* showStemsCheck_ = nullptr;
    QButtonGroup* timeCastMonthGroup_ = nullptr;
};

// Runs the dialog modally; true when the settings were written.
bool RunChartSettingsDialog(QWidget* parent, const QString& appDir);

}  // namespace chenglan::ui
