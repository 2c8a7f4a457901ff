// A fault of a window's input reported once while it lasts: while the user goes on changing the
// input and the same fault stands, it is not reported again.
#pragma once

#include <QString>

namespace chenglan::ui {

class FaultOnce {
public:
    // True when `fault` is not the one reported last (it then becomes that one).
    bool IsNew(const QString& fault) {
        if (fault == last_) return false;
        last_ = fault;
        return true;
    }
    // The input is right again: the next fault is new whatever it is.
    void Clear() { last_.clear(); }

private:
    QString last_;
};

}  // namespace chenglan::ui
