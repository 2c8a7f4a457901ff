// The window's panes and memo as the engine drives them.
#pragma once

#include <QPlainTextEdit>

#include "engine/ReadingDisplay.h"
#include "ui/common/GbkQt.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

// Forwards the engine's clear and show calls to one ReadingPane; the bridge keeps the pointer but
// never deletes the pane.
class PaneBridge : public chenglan::PaneSink {
public:
    explicit PaneBridge(ui::ReadingPane* pane) : pane_(pane) {}
    void Clear() override { pane_->ClearPane(); }
    void Show(const PaneText& text) override { pane_->ShowPaneText(text); }

private:
    ui::ReadingPane* pane_;
};

class MemoBridge : public MemoSink {
public:
    explicit MemoBridge(QPlainTextEdit* memo) : memo_(memo) {}
    // The GBK bytes are decoded through DisplayText, and the decoded text replaces everything the
    // memo held.
    void SetText(const std::string& gbk) override { memo_->setPlainText(DisplayText(gbk).text()); }

private:
    QPlainTextEdit* memo_;
};

}  // namespace chenglan::ui
