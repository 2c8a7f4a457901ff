/*
 * The main window's case list as a table model over a vector of fixed-size rows. Each row copies
 * the id, asker, class and matter, and a date text built from the cast time, out of a store record
 * or a scan view, and data() turns these GBK bytes into text only when a cell is drawn. FillRange
 * and Fill replace the whole list inside one model reset, while Append, Update and Remove change a
 * single row with the matching insert, change or remove signals. Rows are found by a linear search
 * on the id, and Update and Remove act on the first row holding it.
 */
#include "ui/records/RecordListModel.h"

#include <algorithm>
#include <cstring>

#include "ui/common/GbkQt.h"

namespace chenglan::ui {
namespace {

template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
    // A longer text keeps its first N - 1 bytes and the last byte holds the terminator: with N =
    // 11, a 15-byte text keeps 10 bytes.
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace

int RecordListModel::ColumnWidth(int column) {
    constexpr int kWidths[ColumnCount] = {70, 80, 60, 80, 5};
    // A column outside the five gets width 0.
    return column >= 0 && column < ColumnCount ? kWidths[column] : 0;
}

RecordListModel::RecordListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    // Only the display role has content; other roles and rows past the end give an empty variant.
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case AskerColumn: return FromGbk(FieldText(row.asker));
        case DateColumn: return FromGbk(FieldText(row.date));
        case CategoryColumn: return FromGbk(FieldText(row.category));
        case MatterColumn: return FromGbk(FieldText(row.matter));
        case IdColumn: return QString::number(row.id);
    }
    return {};
}

QVariant RecordListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    static const QString captions[] = {QStringLiteral("求测人"), QStringLiteral("日期"), QStringLiteral("类别"),
                                       QStringLiteral("占问事宜"), QStringLiteral("ID")};
    return section >= 0 && section < ColumnCount ? captions[section] : QVariant();
}

RecordListModel::Row RecordListModel::MakeRow(std::int32_t id, std::string_view asker, std::string_view category,
                                              std::string_view matter, const YiTime& castTime, std::uint8_t lunarInput,
                                              std::uint8_t leapMonth) {
    Row row;
    row.id = id;
    CopyText(row.asker, asker);
    *WriteDateText(row.date, castTime, lunarInput, leapMonth) = '\0';
    CopyText(row.category, category);
    CopyText(row.matter, matter);
    return row;
}

RecordListModel::Row RecordListModel::RowOfView(const CaseView& view) {
    return MakeRow(view.id(), view.asker(), view.category(), view.matter(), view.castTime(), view.lunarInput(),
                   view.leapMonth());
}

RecordListModel::Row RecordListModel::RowOfRecord(std::int32_t id, const CaseRecord& record) {
    return MakeRow(id, FieldText(record.asker), FieldText(record.category), FieldText(record.matter), record.castTime,
                   record.lunarInput, record.leapMonth);
}

void RecordListModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int RecordListModel::FillRange(CaseStore& store, std::int32_t firstId, std::int32_t endId, bool keepWhenNone) {
    std::vector<Row> found;
    const bool ok =
        store.ScanCases(firstId, endId, [&found](const CaseView& view) { found.push_back(RowOfView(view)); });
    const int count = static_cast<int>(found.size());
    // Only a successful scan that found nothing keeps the old rows; a failed scan replaces them
    // with what it read before the fault, even when that is nothing.
    if (ok && count == 0 && keepWhenNone) return 0;
    beginResetModel();
    rows_ = std::move(found);
    endResetModel();
    return ok ? count : -1;
}

bool RecordListModel::Fill(CaseStore& store, const std::vector<std::int32_t>& ids) {
    // The reset spans the whole fill, so the view sees one change however many rows arrive.
    beginResetModel();
    rows_.clear();
    rows_.reserve(ids.size());
    bool ok = true;
    if (std::is_sorted(ids.begin(), ids.end())) {
        // The usual case (a search's answer): one scan over the ids' range picks the listed ones.
        if (!ids.empty()) {
            auto next = ids.begin();
            // The scan covers ids.front() through ids.back(); `next` only moves forward, so ids
            // without a live case are passed over and a repeated id lists its case once per
            // repeat: for {3, 3, 7} case 3 gets two rows and a live case 5 none.
            ok = store.ScanCases(ids.front(), ids.back() + 1, [&](const CaseView& view) {
                while (next != ids.end() && *next < view.id()) ++next;
                for (; next != ids.end() && *next == view.id(); ++next) rows_.push_back(RowOfView(view));
            });
        }
    } else {
        CaseRecord record;
        for (std::int32_t id : ids) {
            // A failed read without error text is taken as an id with no live case and skipped; a
            // failed read with error text ends the loop, keeping the rows read so far.
            if (store.ReadRecord(id, record)) {
                rows_.push_back(RowOfRecord(id, record));
            } else if (!store.errorText().empty()) {
                ok = false;
                break;
            }
        }
    }
    endResetModel();
    return ok;
}

void RecordListModel::Append(std::int32_t id, const CaseRecord& record) {
    // An id already listed is updated in place, so Append never adds a second row for it.
    if (RowOf(id) >= 0) {
        Update(id, record);
        return;
    }
    const int at = static_cast<int>(rows_.size());
    beginInsertRows({}, at, at);
    rows_.push_back(RowOfRecord(id, record));
    endInsertRows();
}

void RecordListModel::Update(std::int32_t id, const CaseRecord& record) {
    const int row = RowOf(id);
    if (row < 0) return;
    rows_[static_cast<std::size_t>(row)] = RowOfRecord(id, record);
    // The change covers every column, since the new record may differ in any of them.
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void RecordListModel::Remove(std::int32_t id) {
    const int row = RowOf(id);
    if (row < 0) return;
    beginRemoveRows({}, row, row);
    rows_.erase(rows_.begin() + row);
    endRemoveRows();
}

std::int32_t RecordListModel::IdAt(int row) const {
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)].id : -1;
}

CaseListing RecordListModel::ListingAt(int row) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const Row& r = rows_[static_cast<std::size_t>(row)];
    return {r.asker, r.date, r.category, r.matter};
}

int RecordListModel::RowOf(std::int32_t id) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.id == id; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

}  // namespace chenglan::ui
