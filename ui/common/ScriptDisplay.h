// The script everything on screen is shown in (简体, 繁體 (台灣), 繁體 (香港)), applied in one place
// for every window, present and future:
//
// - Whatever the style draws (labels, buttons, menus, tabs, headers, group boxes, list and table
//   items, message boxes' buttons) is converted as it is drawn, by the application's style
//   (ScriptStyle); the widgets keep the program's own text, so nothing reads back converted text.
// - Window captions, labels whose text is laid out as a document (selectable or rich text, as in
//   message boxes) and text edits' placeholders are converted when the widget is first shown and
//   whenever the program sets them.
// - Text documents (the reading panes, memos, the help viewer): a text the program puts in whole
//   is converted in place, one character for one (so formats stay where they were); what the user
//   types is left as typed. A case saved from a pane keeps the text as it was on view.
// - Line edits show what was typed or stored, unconverted.
//
// Switching the script re-applies it at once to everything on view. The program's texts are
// simplified; converting into simplified converts nothing.
#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <functional>
#include <map>
#include <string>

#include "script/Script.h"
#include "script/ScriptConverter.h"

class QApplication;
class QStyle;
class QTextDocument;
class QWidget;

namespace chenglan::ui {

class ScriptDisplay : public QObject {
    Q_OBJECT
public:
    // Makes the display of `app` (a child of it), in `script`, and sets the application's style to
    // one that converts what it draws, around `baseStyle` (which the style then owns).
    static ScriptDisplay& Install(QApplication& app, QStyle* baseStyle, Script script);
    // The display of the running application; none where none was installed (texts then show as
    // the program wrote them).
    static ScriptDisplay* OfApplication();

    Script script() const { return script_; }
    // Shows everything in `script` from now on and converts what is on view. A dictionary that
    // cannot be read leaves the text simplified; error() says which (empty when all is well).
    void SetScript(Script script);
    const QString& error() const { return error_; }

    // A text of the program's shown as written in every script (the names of the scripts).
    void KeepAsWritten(const QString& text) { keptAsWritten_.insert(text); }

    // The program's own words (menus, buttons, captions, messages): with Taiwan's regional words.
    QString Interface(const QString& text) const;
    // Readings, the classic, judgments, the cases' fields: one character for one character.
    QString Content(const QString& text) const;

    // Content as the running application's display shows it (for texts a widget paints itself).
    static QString ShownContent(const QString& text);

    // Text the program is about to put in whole into `document` (already laid out for one edit):
    // returns it converted and notes the simplified original, so that a later switch converts it
    // again from there. The reading panes use it to lay their text out once.
    QString ForDocument(QTextDocument& document, const QString& text);

    // Widgets the style is drawing for: whether `widget` (or its window) keeps its texts as they
    // are (file and font dialogs, whose texts are names of files and fonts).
    static bool KeepsItsTexts(const QWidget* widget);
    // The widget whose paint event is being handled (the style has no other way to know it for
    // some texts).
    const QWidget* PaintingWidget() const { return painting_.data(); }

signals:
    void ScriptChanged(chenglan::Script script);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ScriptDisplay(QApplication& app);
    const ScriptConverter& Converter(TextUse use);

    void ApplyToWidget(QWidget& widget);
    void ApplyToTitle(QWidget& window);
    // Texts the widget draws itself: a label laid out as a document, a text edit's placeholder.
    void ApplyToDrawnByTheWidget(QWidget& widget, bool onlyWhenSetAnew);
    // Converts the text `current` of `object`, kept under `key`, with `set`.
    void ApplyToText(QObject& object, const char* key, const QString& current,
                     const std::function<void(const QString&)>& set, bool onlyWhenSetAnew);
    void WatchDocument(QTextDocument& document);
    void ApplyToDocument(QTextDocument& document);
    void ReplaceInPlace(QTextDocument& document, const QString& shown);

    Script script_ = Script::Simplified;
    QString error_;
    std::map<std::pair<Script, TextUse>, ScriptConverter> converters_;
    const ScriptConverter* content_ = nullptr;
    const ScriptConverter* interface_ = nullptr;
    mutable QHash<QString, QString> interfaceCache_;
    QSet<QString> keptAsWritten_;
    QPointer<QWidget> painting_;
    bool applying_ = false;  // while this converts: its own edits are not the program's
};

}  // namespace chenglan::ui
