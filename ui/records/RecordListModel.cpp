#include "ui/records/RecordListModel.h"

#include <algorithm>
#include <cstring>

#include "ui/common/GbkQt.h"

namespace chenglan::ui {
namespace {

template <std::size_t N>
void CopyText(char (&field)[N], std::string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::memcpy(field, text.data(), n);
    field[n] = '\0';
}

}  // namespace

RecordListModel::RecordListModel(QObject* parent) : QAbstractTableModel(parent) {}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int RecordListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

std::string_view RecordListModel::Text(const char* field, std::size_t width) {
    const void* end = std::memchr(field, '\0', width);
    return {field, end ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : width};
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(rows_.size())) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
        case AskerColumn: return FromGbk(Text(row.asker, sizeof row.asker));
        case DateColumn: return FromGbk(Text(row.date, sizeof row.date));
        case CategoryColumn: return FromGbk(Text(row.category, sizeof row.category));
        case MatterColumn: return FromGbk(Text(row.matter, sizeof row.matter));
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

RecordListModel::Row RecordListModel::RowOfView(const CaseView& view) {
    Row row;
    row.id = view.id();
    CopyText(row.asker, view.asker());
    *WriteDateText(row.date, view.castTime(), view.lunarInput(), view.leapMonth()) = '\0';
    CopyText(row.category, view.category());
    CopyText(row.matter, view.matter());
    return row;
}

RecordListModel::Row RecordListModel::RowOfRecord(std::int32_t id, const CaseRecord& record) {
    Row row;
    row.id = id;
    CopyText(row.asker, FieldText(record.asker));
    *WriteDateText(row.date, record.castTime, record.lunarInput, record.leapMonth) = '\0';
    CopyText(row.category, FieldText(record.category));
    CopyText(row.matter, FieldText(record.matter));
    return row;
}

void RecordListModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

int RecordListModel::FillRange(CaseStore& store, std::int32_t firstId, std::int32_t endId, bool keepWhenNone) {
    std::vector<Row> found;
    const bool ok = store.ScanCases(firstId, endId, [&found](const CaseView& view) { found.push_back(RowOfView(view)); });
    const int count = static_cast<int>(found.size());
    if (ok && count == 0 && keepWhenNone) return 0;
    beginResetModel();
    rows_ = std::move(found);
    endResetModel();
    return ok ? count : -1;
}

bool RecordListModel::Fill(CaseStore& store, const std::vector<std::int32_t>& ids) {
    beginResetModel();
    rows_.clear();
    rows_.reserve(ids.size());
    bool ok = true;
    if (std::is_sorted(ids.begin(), ids.end())) {
        // The usual case (a search's answer): one scan over the ids' range picks the listed ones.
        if (!ids.empty()) {
            auto next = ids.begin();
            ok = store.ScanCases(ids.front(), ids.back() + 1, [&](const CaseView& view) {
                while (next != ids.end() && *next < view.id()) ++next;
                for (; next != ids.end() && *next == view.id(); ++next) rows_.push_back(RowOfView(view));
            });
        }
    } else {
        CaseRecord record;
        for (std::int32_t id : ids) {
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

int RecordListModel::RowOf(std::int32_t id) const {
    auto it = std::find_if(rows_.begin(), rows_.end(), [id](const Row& r) { return r.id == id; });
    return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

}  // namespace chenglan::ui
