// 查找卦例: takes the search criteria, runs the search over the store and, when the user wants
// the cases listed, closes with the ids found.
#pragma once

#include <QDialog>
#include <cstdint>
#include <vector>

#include "records/Search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chenglan {
class CaseStore;
}

namespace chenglan::ui {

class CaseSearchDialog : public QDialog {
    Q_OBJECT
public:
    // `criteria` are the window's criteria of the last search: the dialog opens with them and
    // sets them at each search.
    CaseSearchDialog(const QString& appDir, CaseStore& store, SearchCriteria& criteria, QWidget* parent = nullptr);

    // The ids the last search found (ascending).
    const std::vector<std::int32_t>& Ids() const { return ids_; }
    void onSearch();
    void onClearAll();

private:
    bool TakeYears();
    bool TakeTexts();

    CaseStore& store_;
    SearchCriteria& criteria_;
    std::vector<std::int32_t> ids_;
    QLineEdit* yearFromEdit_;
    QLineEdit* yearToEdit_;
    QComboBox* classBox_;
    QCheckBox* wholeClassCheck_;
    QLineEdit* askerEdit_;
    QCheckBox* wholeAskerCheck_;
    QLineEdit* matterEdit_;
    QCheckBox* wholeMatterCheck_;
    QPushButton* clearButton_;
    QPushButton* searchButton_;
    QPushButton* cancelButton_;
    QLabel* busyLabel_;
};

}  // namespace chenglan::ui
