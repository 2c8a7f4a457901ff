// 查找卦例: takes the search criteria, runs the search over the store and, when the user wants
// the cases listed, closes with the ids found.
//
// Besides the fields of the record (years, class, asker, matter) it finds by what was cast (main
// and changed hexagram by name in either script, moving lines, use god, casting method) and by
// text anywhere in a case's note and its two saved readings, through the text index beside the
// store; a rebuild of that index shows its progress in a progress dialog.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/Search.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace chenglan {
class CaseStore;
class TextIndex;
}  // namespace chenglan

namespace chenglan::ui {

// What a search looks for: the store's criteria and the text searched for in the notes and
// readings (GBK, empty: none). The main window keeps it between searches.
struct CaseQuery {
    SearchCriteria criteria;
    std::string text;
};

class CaseSearchDialog : public QDialog {
    Q_OBJECT
public:
    // `query` is the window's query of the last search: the dialog opens with it and sets it at
    // each search.
    CaseSearchDialog(const QString& appDir, CaseStore& store, TextIndex& index, CaseQuery& query,
                     QWidget* parent = nullptr);

    // The ids the last search found (ascending).
    const std::vector<std::int32_t>& Ids() const { return ids_; }
    void onSearch();
    void onClearAll();

private:
    bool TakeYears();
    bool TakeTexts();
    bool TakeCast();
    // The ids of the cases whose note or readings hold the text (the index made current first,
    // with a progress dialog while it is rebuilt). False when the index failed (the user told).
    bool FindText(std::vector<std::int32_t>& ids);
    void ShowMovingLines();

    CaseStore& store_;
    TextIndex& index_;
    CaseQuery& query_;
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
    QLineEdit* mainEdit_;
    QLineEdit* changedEdit_;
    QComboBox* movingBox_;
    std::array<QCheckBox*, 6> lineChecks_{};
    QComboBox* useGodBox_;
    QComboBox* methodBox_;
    QCheckBox* wholeMethodCheck_;
    QLineEdit* textEdit_;
    QPushButton* clearButton_;
    QPushButton* searchButton_;
    QPushButton* cancelButton_;
    QLabel* busyLabel_;
};

}  // namespace chenglan::ui
