// The record list of the main window as an item model: one row per case with the columns 求测人,
// 日期, 类别, 占问事宜 and ID. A row keeps only the listed fields of its slot, as GBK bytes, and
// turns them into text when the view asks for a cell, so that a list of a hundred thousand cases
// fills in about the time one scan of the store takes.
#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/CaseStore.h"

namespace chenglan::ui {

class RecordListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { AskerColumn, DateColumn, CategoryColumn, MatterColumn, IdColumn, ColumnCount };

    explicit RecordListModel(QObject* parent = nullptr);

    // The width a column is given in the list (the ID column is kept narrow).
    static int ColumnWidth(int column);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Lists the live cases among `ids`, in the order given. False when the store failed on the
    // way (store.errorText() says why); the cases read before the fault are listed.
    bool Fill(CaseStore& store, const std::vector<std::int32_t>& ids);
    // Lists the live cases among the ids firstId ... endId - 1 in ascending order, in one scan of
    // the store. With `keepWhenNone`, a range without a live case leaves the list as it was.
    // Returns the number of cases found, or -1 when the store failed on the way (the cases read
    // before the fault are listed).
    int FillRange(CaseStore& store, std::int32_t firstId, std::int32_t endId, bool keepWhenNone = false);
    void Clear();

    // Adds a row for case `id` at the end, or sets the columns of its row when it is listed.
    void Append(std::int32_t id, const CaseRecord& record);
    void Update(std::int32_t id, const CaseRecord& record);
    void Remove(std::int32_t id);

    // The id of a row (-1 outside the list) and the row of an id (-1 when it is not listed).
    std::int32_t IdAt(int row) const;
    // The fields a row shows (empty outside the list).
    CaseListing ListingAt(int row) const;
    int RowOf(std::int32_t id) const;

private:
    // The listed fields of one case as GBK bytes; each text ends at its first zero byte (a field
    // that fills its record field whole keeps all of it).
    struct Row {
        std::int32_t id = 0;
        char asker[sizeof CaseRecord::asker + 1] = {};
        char date[kDateTextRoom] = {};
        char category[sizeof CaseRecord::category + 1] = {};
        char matter[sizeof CaseRecord::matter + 1] = {};
    };
    static Row MakeRow(std::int32_t id, std::string_view asker, std::string_view category, std::string_view matter,
                       const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth);
    static Row RowOfView(const CaseView& view);
    static Row RowOfRecord(std::int32_t id, const CaseRecord& record);

    std::vector<Row> rows_;
};

}  // namespace chenglan::ui
