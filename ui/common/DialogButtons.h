// The closing buttons the dialogs share: an accepting button with 取消 beside it.
#pragma once

#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QPushButton;

namespace chenglan::ui {

// 取消: rejects `dialog`.
QPushButton* NewCancelButton(QDialog* dialog, const QString& objectName);

// A row (Qt::Horizontal, right-aligned) or a column (Qt::Vertical) of the accepting button
// `caption`, the dialog's default button whose press runs `onAccept` (which accepts or not), and
// 取消 after it. Each button gets its objectName; the caller adds the layout.
QBoxLayout* NewAcceptCancelButtons(QDialog* dialog, const QString& caption, const QString& acceptName,
                                   const QString& cancelName, const std::function<void()>& onAccept,
                                   Qt::Orientation orientation = Qt::Horizontal);

}  // namespace chenglan::ui
