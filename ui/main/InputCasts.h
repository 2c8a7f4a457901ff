// Number and character casting from an input box: the box asks again after every refusal and
// an empty answer or Cancel ends without a cast.
#pragma once

#include <optional>
#include <string>

#include "casting/NumberCast.h"

class QWidget;

namespace chenglan::ui {

std::optional<NumberCast> AskNumberCast(QWidget* parent);
std::optional<NumberCast> AskCharacterCast(QWidget* parent, const std::string& strokeTablePath);

}  // namespace chenglan::ui
