/*
 * Converts the texts that widgets hold, rather than hand to the style: window captions, labels
 * laid out as documents, text edits' placeholders and whole text documents. An event filter on the
 * application sees every object's Polish, Paint and WindowTitleChange events and applies the
 * script there, while SetScript walks all widgets to re-apply it at once. Each converted object
 * carries two dynamic properties per text, its source and what was shown. A text still equal to
 * what was shown is converted again from its source, and any other text is taken as newly set.
 * applying_ is raised while this object writes texts itself, so the events and document signals
 * its own writes cause are ignored.
 */
#include "ui/common/ScriptDisplay.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFontDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <functional>
#include <vector>

#include "ui/common/ScriptStyle.h"

namespace chenglan::ui {

namespace {

// What a converted object's text `what` (its title, its text, a placeholder, a document's) was
// before conversion and what it shows, kept under these properties of the object: a text found as
// shown is still the same text; any other was set anew (by the program or the user) and is the
// source.
QByteArray SourceKey(const char* what) { return QByteArray("chenglanSource_") + what; }
QByteArray ShownKey(const char* what) { return QByteArray("chenglanShown_") + what; }
// Document texts are kept under "document", the keys that ForDocument and ApplyToDocument both
// read and write.
const QByteArray kSourceText = SourceKey("document");
const QByteArray kShownText = ShownKey("document");
// Set on a document once WatchDocument has connected to it, so each document is connected only
// once.
constexpr const char* kWatched = "chenglanWatched";
// Set by the contentsChange handler when a change replaced the whole text, then read and cleared
// by the contentsChanged handler.
constexpr const char* kReplacedWhole = "chenglanReplacedWhole";

QString Converted(const ScriptConverter* converter, const QString& text) {
    // No converter, one that converts nothing, or an empty text gives the text back as it is;
    // otherwise the QString's UTF-16 units go to the converter unchanged and its result is read
    // back by its own length.
    if (!converter || converter->ConvertsNothing() || text.isEmpty()) return text;
    const std::u16string out =
        converter->Convert(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    return QString::fromUtf16(out.data(), static_cast<qsizetype>(out.size()));
}

// The source of an object's text under the properties `sourceKey` / `shownKey`.
QString SourceOf(const QObject& object, const QString& current, const char* sourceKey, const char* shownKey) {
    const QVariant shown = object.property(shownKey);
    // Suppose shown "T" and source "S" are stored: a current "T" gives back "S", while a current
    // "U" is its own source. So is any text on an object never converted, whose shown property is
    // invalid.
    if (shown.isValid() && shown.toString() == current) return object.property(sourceKey).toString();
    return current;
}

// A document's characters as positions count them (paragraph ends as line breaks).
QString DocumentText(const QTextDocument& document) {
    // toRawText keeps each paragraph end as one separator character, and replacing it one for one
    // keeps string indexes equal to document positions, which ReplaceInPlace relies on.
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// A label whose text is laid out as a document (rich or selectable text) rather than drawn by
// the style.
bool LaysOutAsDocument(const QLabel& label) {
    // Rich text, whether set so or guessed from an AutoText label's text, qualifies, and so does
    // any selectable or editable label; other labels are left to the style.
    if (label.textFormat() == Qt::RichText) return true;
    if (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(label.text())) return true;
    return (label.textInteractionFlags() &
            (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard | Qt::TextEditable)) != 0;
}

QTextDocument* DocumentOf(QWidget& widget) {
    if (auto* edit = qobject_cast<QTextEdit*>(&widget)) return edit->document();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget)) return plain->document();
    return nullptr;
}

}  // namespace

// This object name is what OfApplication searches for among the application's direct children.
ScriptDisplay::ScriptDisplay(QApplication& app) : QObject(&app) { setObjectName(QStringLiteral("scriptDisplay")); }

ScriptDisplay& ScriptDisplay::Install(QApplication& app, QStyle* baseStyle, Script script) {
    auto* display = new ScriptDisplay(app);  // owned by the application
    QApplication::setStyle(new ScriptStyle(*display, baseStyle));
    app.installEventFilter(display);
    // Called last, after the filter is installed. With content_ still null, SetScript counts as a
    // change, so even the simplified script walks the existing widgets.
    display->SetScript(script);
    return *display;
}

ScriptDisplay* ScriptDisplay::OfApplication() {
    QCoreApplication* app = QCoreApplication::instance();
    // Null before an application exists or when Install was never called.
    return app ? app->findChild<ScriptDisplay*>(QStringLiteral("scriptDisplay"), Qt::FindDirectChildrenOnly) : nullptr;
}

const ScriptConverter& ScriptDisplay::Converter(TextUse use) {
    // One converter per script and use, loaded the first time that pair is asked for and then
    // kept. std::map nodes do not move, so content_ and interface_ stay valid as entries are
    // added.
    auto [it, added] = converters_.try_emplace({script_, use});
    if (added) {
        it->second = ScriptConverter::Load(script_, use);
        if (!it->second.error().empty()) error_ = QString::fromStdString(it->second.error());
    }
    return it->second;
}

void ScriptDisplay::SetScript(Script script) {
    // The first call counts as a change because content_ is still null.
    const bool changed = script != script_ || !content_;
    script_ = script;
    error_.clear();
    content_ = &Converter(TextUse::Content);
    interface_ = &Converter(TextUse::Interface);
    // Cached conversions were made with the previous interface converter.
    interfaceCache_.clear();
    // An unchanged script refreshes the pointers and the cache but does not walk the widgets.
    if (!changed) return;
    for (QWidget* widget : QApplication::allWidgets()) {
        ApplyToWidget(*widget);
        widget->update();
    }
    emit ScriptChanged(script_);
}

QString ScriptDisplay::Interface(const QString& text) const {
    // Texts given to KeepAsWritten pass through unconverted.
    if (!interface_ || interface_->ConvertsNothing() || text.isEmpty() || keptAsWritten_.contains(text)) return text;
    auto cached = interfaceCache_.constFind(text);
    if (cached != interfaceCache_.constEnd()) return *cached;
    // Once the cache holds more than 4096 entries, it is emptied whole before this text is added.
    if (interfaceCache_.size() > 4096) interfaceCache_.clear();
    return *interfaceCache_.insert(text, Converted(interface_, text));
}

QString ScriptDisplay::Content(const QString& text) const { return Converted(content_, text); }

QString ScriptDisplay::ShownContent(const QString& text) {
    const ScriptDisplay* display = OfApplication();
    // Without an installed display, the text is returned unchanged.
    return display ? display->Content(text) : text;
}

QString ScriptDisplay::ForDocument(QTextDocument& document, const QString& text) {
    // Source and shown are stored before the text goes in. When the program then sets `shown`,
    // ApplyToDocument finds the document equal to its shown property, keeps the source, converts
    // it to the same text and replaces nothing.
    WatchDocument(document);
    const QString shown = Content(text);
    document.setProperty(kSourceText, text);
    document.setProperty(kShownText, shown);
    return shown;
}

bool ScriptDisplay::KeepsItsTexts(const QWidget* widget) {
    // Walks from the widget up through all its parents, windows included; a null widget keeps
    // nothing.
    for (const QWidget* w = widget; w; w = w->parentWidget())
        if (qobject_cast<const QFileDialog*>(w) || qobject_cast<const QFontDialog*>(w) ||
            qobject_cast<const QFontComboBox*>(w))
            return true;
    return false;
}

bool ScriptDisplay::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Paint:
            if (watched->isWidgetType()) {
                // Recorded for ScriptStyle, whose drawItemText receives no widget.
                painting_ = static_cast<QWidget*>(watched);
                // A label or placeholder set anew since it was last converted.
                if (!applying_) {
                    auto* widget = static_cast<QWidget*>(watched);
                    // With onlyWhenSetAnew, an unchanged text costs one property compare per
                    // paint.
                    ApplyToDrawnByTheWidget(*widget, true);
                    // A text edit's placeholder is drawn on its viewport.
                    if (QWidget* parent = widget->parentWidget(); parent && DocumentOf(*parent))
                        ApplyToDrawnByTheWidget(*parent, true);
                }
            }
            break;
        case QEvent::Polish:
            // Polish arrives before a widget is first shown, so every widget gets the script once
            // without being listed anywhere.
            if (watched->isWidgetType()) ApplyToWidget(*static_cast<QWidget*>(watched));
            break;
        case QEvent::WindowTitleChange:
            if (watched->isWidgetType() && !applying_) ApplyToTitle(*static_cast<QWidget*>(watched));
            break;
        default: break;
    }
    // Events always go on to their targets; the filter only looks at them.
    return QObject::eventFilter(watched, event);
}

void ScriptDisplay::ApplyToWidget(QWidget& widget) {
    // File and font dialogs, and everything inside them, are left as they are.
    if (KeepsItsTexts(&widget)) return;
    if (widget.isWindow()) ApplyToTitle(widget);
    ApplyToDrawnByTheWidget(widget, false);
    if (QTextDocument* document = DocumentOf(widget)) {
        WatchDocument(*document);
        ApplyToDocument(*document);
    }
}

void ScriptDisplay::ApplyToText(QObject& object, const char* key, const QString& current,
                                const std::function<void(const QString&)>& set, bool onlyWhenSetAnew) {
    const QByteArray sourceKey = SourceKey(key);
    const QByteArray shownKey = ShownKey(key);
    // A missing shown property reads as an empty string, so on paint an empty text is skipped as
    // well.
    if (onlyWhenSetAnew && object.property(shownKey).toString() == current) return;
    const QString source = SourceOf(object, current, sourceKey, shownKey);
    // For example, the program sets a title "S", Interface gives "T", source "S" and shown "T" are
    // stored, and "T" is set. After a switch the title still reads "T", so SourceOf returns "S",
    // which the new script converts afresh.
    const QString shown = Interface(source);
    object.setProperty(sourceKey, source);
    object.setProperty(shownKey, shown);
    // Nothing is set when conversion changes nothing, so no change event follows.
    if (shown == current) return;
    // The set raises change notifications that this filter and the document handlers would
    // otherwise treat as the program's.
    applying_ = true;
    set(shown);
    applying_ = false;
}

void ScriptDisplay::ApplyToTitle(QWidget& window) {
    if (!window.isWindow() || KeepsItsTexts(&window)) return;
    ApplyToText(
        window, "title", window.windowTitle(), [&window](const QString& t) { window.setWindowTitle(t); }, false);
}

void ScriptDisplay::ApplyToDrawnByTheWidget(QWidget& widget, bool onlyWhenSetAnew) {
    if (auto* label = qobject_cast<QLabel*>(&widget); label && LaysOutAsDocument(*label) && !KeepsItsTexts(label))
        ApplyToText(
            *label, "text", label->text(), [label](const QString& t) { label->setText(t); }, onlyWhenSetAnew);
    if (auto* edit = qobject_cast<QTextEdit*>(&widget))
        ApplyToText(
            *edit, "placeholder", edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); },
            onlyWhenSetAnew);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(&widget))
        ApplyToText(
            *plain, "placeholder", plain->placeholderText(),
            [plain](const QString& t) { plain->setPlaceholderText(t); }, onlyWhenSetAnew);
}

void ScriptDisplay::WatchDocument(QTextDocument& document) {
    if (document.property(kWatched).toBool()) return;
    document.setProperty(kWatched, true);
    QTextDocument* doc = &document;
    // A change that replaced the whole text is the program's (setPlainText, setHtml, a reading);
    // a change of a part is the user's typing, left as typed.
    connect(doc, &QTextDocument::contentsChange, this, [this, doc](int from, int, int added) {
        if (applying_) return;
        // characterCount includes the document's final paragraph end, so one less is the whole
        // text. Setting "abc" gives characterCount 4 and added 3, which is flagged; typing "d" at
        // the end gives from 3, which is not.
        if (from == 0 && added >= doc->characterCount() - 1) doc->setProperty(kReplacedWhole, true);
    });
    // Converted once the change is complete, as an edit of its own.
    connect(doc, &QTextDocument::contentsChanged, this, [this, doc] {
        // applying_ keeps the replacement's own signals from setting the flag again.
        if (applying_ || !doc->property(kReplacedWhole).toBool()) return;
        doc->setProperty(kReplacedWhole, false);
        ApplyToDocument(*doc);
    });
}

void ScriptDisplay::ApplyToDocument(QTextDocument& document) {
    const QString current = DocumentText(document);
    // The same source-and-shown rule as ApplyToText, with Content in place of Interface.
    const QString source = SourceOf(document, current, kSourceText, kShownText);
    const QString shown = Content(source);
    document.setProperty(kSourceText, source);
    document.setProperty(kShownText, shown);
    if (shown != current) ReplaceInPlace(document, shown);
}

void ScriptDisplay::ReplaceInPlace(QTextDocument& document, const QString& shown) {
    // Content conversion keeps one character for one, so each piece of text is replaced by the
    // same number of characters in its own format.
    struct Piece {
        int position;
        int length;
        QTextCharFormat format;
    };
    // Pieces are collected first and replaced afterwards, so editing does not disturb the fragment
    // walk; equal lengths keep every collected position valid.
    std::vector<Piece> pieces;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            const int at = fragment.position();
            const int length = fragment.length();
            // A fragment reaching past the end of the shown text is left alone.
            if (at + length > shown.size()) continue;
            if (QStringView(shown).mid(at, length) != fragment.text())
                pieces.push_back({at, length, fragment.charFormat()});
        }
    if (pieces.empty()) return;
    applying_ = true;
    const bool modified = document.isModified();
    const bool undo = document.isUndoRedoEnabled();
    // Undo is off so the replacement is not recorded as an undoable step, and the modified flag is
    // restored so conversion alone does not mark the document edited.
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    for (const Piece& piece : pieces) {
        cursor.setPosition(piece.position);
        cursor.setPosition(piece.position + piece.length, QTextCursor::KeepAnchor);
        cursor.insertText(shown.mid(piece.position, piece.length), piece.format);
    }
    cursor.endEditBlock();
    document.setUndoRedoEnabled(undo);
    document.setModified(modified);
    applying_ = false;
}

}  // namespace chenglan::ui
