/*
 * Helpers shared by the record dialogs. They read the class list from the settings file under the
 * application directory and build the class combo box from it. They trim and convert text between
 * Qt strings and GBK bytes, and refuse a note over the byte limit or a store that cannot be
 * searched. The functions keep no state, and the ones taking a parent widget show their refusal in
 * a message box before returning false.
 */
#include "ui/records/RecordDialogParts.h"

#include <QComboBox>
#include <QLineEdit>

#include "calendar/YearRangeText.h"
#include "records/CaseStore.h"
#include "records/ClassList.h"
#include "records/RecordFormat.h"
#include "text/IniFile.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MainSettingsPath.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/PathBytes.h"

namespace chenglan::ui {

QStringList ClassNames(const QString& appDir, bool forEditor) {
    IniFile ini;
    ini.Load(PathBytes(MainSettingsPath(appDir)));
    QStringList names;
    // The editor passes an empty default so that a missing list stays empty; every other caller
    // gets DefaultClassName() as its fallback.
    for (const std::string& name : LoadClassList(ini, forEditor ? std::string() : DefaultClassName()))
        names << FromGbk(name);
    return names;
}

QComboBox* NewClassBox(const QString& appDir, int maxBytes) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("CboFenLei"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    box->addItems(ClassNames(appDir));
    LimitGbkBytes(box->lineEdit(), maxBytes);
    return box;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

bool NoteAsGbk(QString text, std::string& gbk, QString& error) {
    // Line breaks become CR LF before encoding, so each one costs two bytes against the note
    // limit: "ab\ncd" encodes to six bytes.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToGbk(text, gbk, error);
}

QString NoteForMemo(std::string_view gbk) {
    QString text = FromGbk(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QString YearRangeMessage() { return FromGbk(RecordYearRangeText()); }

bool NoteFits(QWidget* parent, const std::string& noteGbk) {
    if (noteGbk.size() <= static_cast<std::size_t>(kNoteInputBytes)) return true;
    Tell(parent, ErrorCaption(),
         QStringLiteral("附加信息太长：最多%1字节（一个汉字两字节，换行两字节），现有%2字节。")
             .arg(kNoteInputBytes)
             .arg(noteGbk.size()),
         QMessageBox::Critical);
    return false;
}

bool StoreHasRecords(QWidget* parent, CaseStore& store) {
    const std::int32_t count = store.RecordCount();
    // A negative count is a read failure and is tested before the empty case, so a broken store
    // never reports "no records".
    if (count < 0) {
        Tell(parent, ErrorCaption(), QStringLiteral("无法读取卦例记录库。\n") + FromGbk(store.errorText()),
             QMessageBox::Critical);
        return false;
    }
    if (count == 0) {
        Tell(parent, HintCaption(), QStringLiteral("没有记录，无从查找。"));
        return false;
    }
    return true;
}

}  // namespace chenglan::ui
