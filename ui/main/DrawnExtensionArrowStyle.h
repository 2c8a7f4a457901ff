// The program's style: the platform's own, except that the arrows of the menu bar's and tool
// bars' extension button are drawn rather than read from image files. Reading them makes Qt
// probe every image-format plugin while the menu bar is being made, before the window shows.
#pragma once

#include <QProxyStyle>

namespace chenglan::ui {

class DrawnExtensionArrowStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace chenglan::ui
