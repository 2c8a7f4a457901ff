// The coin-cast dialog (铜钱摇卦法): six line groups set by hand or preselected by simulated
// throws of three animated coins; 布卦 encodes what the groups show.
#pragma once

#include <QDialog>
#include <QPixmap>
#include <array>
#include <optional>

#include "casting/Cast.h"
#include "casting/CoinCast.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QTimer;

namespace chenglan::ui {

// The two pictures of a coin: its face (four characters round the square hole) or its back,
// `size` pixels wide on a screen of `pixelRatio` device pixels to the pixel.
inline constexpr int kCoinSize = 64;
QPixmap CoinPicture(bool back, int size = kCoinSize, qreal pixelRatio = 1.0);

class CoinCastDialog : public QDialog {
    Q_OBJECT
public:
    // `random` drives the simulated throws; the dialog seeds its own from the clock when null.
    explicit CoinCastDialog(QWidget* parent = nullptr, RandomSource* random = nullptr);
    ~CoinCastDialog() override;

    // Result block: the cast once 布卦 has run, else nothing (cancel or window closed).
    std::optional<Cast> Result() const { return result_; }

    void onThrow();
    void onSpinTick();
    void onStop();
    void onRestart();
    void onCast();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The coins as they fell, drawn at the pixel ratio of the dialog's screen.
    void ShowCoins();
    void ShowSession();

    CoinThrowSession session_;
    RandomSource ownRandom_;
    RandomSource* random_;
    std::optional<Cast> result_;
    std::array<QButtonGroup*, kCoinThrows> lineGroups_{};  // 上爻 .. 初爻
    std::array<QLabel*, kCoinCount> coinLabels_{};
    std::array<QPixmap, 2> pictures_;  // face, back
    qreal picturesRatio_ = 0;          // the pixel ratio they were drawn at
    QPushButton* throwButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QPushButton* restartButton_ = nullptr;
    QPushButton* castButton_ = nullptr;
    QTimer* spinTimer_ = nullptr;
};

}  // namespace chenglan::ui
