/*
 * Draws the coin pictures and builds a two-panel dialog: six radio groups set by hand on the left,
 * and three animated coins with their buttons on the right. All throw state lives in `session_`. A
 * radio click calls Select. The throw button calls Start, and a 16 ms timer then calls Tick with
 * the random source and redraws the coins. Stop and restart change the session, and ShowSession
 * copies its selections, caption and button states back into the widgets. 布卦, or a Start that
 * answers CastNow, stores `session_.Encode()` and accepts. The coin pictures are cached for one
 * pixel ratio and redrawn when the labels' ratio changes.
 */
#include "ui/casting/CoinCastDialog.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/ScriptDisplay.h"

namespace chenglan::ui {
namespace {

// Top line first: index g is both the group in `lineGroups_` and the line index passed to
// `session_.Select`.
const QStringList kLineCaptions = {QStringLiteral("上爻"), QStringLiteral("五爻"), QStringLiteral("四爻"),
                                   QStringLiteral("三爻"), QStringLiteral("二爻"), QStringLiteral("初爻")};
// Index is the button id in each group, so a click hands the session 0..3 in this order.
const QStringList kOutcomes = {QStringLiteral("一个背"), QStringLiteral("两个背"), QStringLiteral("三个背"),
                               QStringLiteral("三个面")};

}  // namespace

// The pixmap is `size * pixelRatio` device pixels yet lays out as `size` logical pixels; for
// example, 64 at ratio 1.5 gives a 96 x 96 pixmap shown 64 wide.
QPixmap CoinPicture(bool back, int size, qreal pixelRatio) {
    // Drawn in device pixels at the screen's ratio, so that it is as sharp as the text beside it.
    const int pixels = qRound(size * pixelRatio);
    QPixmap pixmap(pixels, pixels);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Inset by 1.5 so the 1.5-wide outline drawn on the edge stays inside the pixmap.
    const QRectF outer(1.5, 1.5, size - 3.0, size - 3.0);
    const QPointF centre = outer.center();
    // The square hole is 22% of the width: 14.08 for a 64-pixel coin.
    const double hole = size * 0.22;
    // The gradient's centre is shifted up and left, so the light falls on the upper-left of the
    // coin.
    QRadialGradient metal(centre - QPointF(size * 0.15, size * 0.15), size * 0.7);
    metal.setColorAt(0.0, back ? QColor(0xD9, 0xB8, 0x6A) : QColor(0xE8, 0xC8, 0x70));
    metal.setColorAt(1.0, back ? QColor(0x7A, 0x5A, 0x22) : QColor(0x9A, 0x72, 0x2A));
    QPainterPath body;
    body.addEllipse(outer);
    body.addRect(QRectF(centre.x() - hole / 2, centre.y() - hole / 2, hole, hole));
    // With odd-even filling the square, which lies inside the ellipse, is covered twice and left
    // unfilled, so the hole shows through.
    body.setFillRule(Qt::OddEvenFill);
    p.setPen(QPen(QColor(0x5A, 0x3E, 0x12), 1.5));
    p.setBrush(metal);
    p.drawPath(body);
    // Raised rims round the edge and the hole.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0x6B, 0x4A, 0x16), 1.0));
    const double rim = size * 0.08;
    p.drawEllipse(outer.adjusted(rim, rim, -rim, -rim));
    // The inner rim square is 8% wider than the hole: 14.08 + 5.12 = 19.2 on a 64-pixel coin.
    const double h2 = hole + size * 0.08;
    p.drawRect(QRectF(centre.x() - h2 / 2, centre.y() - h2 / 2, h2, h2));
    if (!back) {
        // Face: four characters read top, bottom, right, left.
        QFont font = p.font();
        // 20% of the width, never below 6 pixels: 12 pixels on a 64-pixel coin.
        font.setPixelSize(qMax(6, static_cast<int>(size * 0.2)));
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(0x4A, 0x30, 0x08));
        const double d = size * 0.3;
        const double w = size * 0.24;
        const QString chars = QStringLiteral("澄岚通宝");
        // The offsets follow the order of `chars`: top, bottom, right, left, each d (19.2 at size
        // 64) from the centre.
        const QPointF places[4] = {{0, -d}, {0, d}, {d, 0}, {-d, 0}};
        for (int i = 0; i < 4; ++i) {
            const QPointF c = centre + places[i];
            p.drawText(QRectF(c.x() - w / 2, c.y() - w / 2, w, w), Qt::AlignCenter,
                       ScriptDisplay::ShownContent(chars.mid(i, 1)));
        }
    } else {
        // Back: a crescent above the hole and a dot below, as on old cash coins.
        p.setPen(QPen(QColor(0x4A, 0x30, 0x08), size * 0.05, Qt::SolidLine, Qt::RoundCap));
        const double r = size * 0.09;
        const QPointF moon = centre - QPointF(0, size * 0.3);
        // Qt angles are in sixteenths of a degree, counted counter-clockwise from three o'clock,
        // so the arc runs from 200° to 340°, the lower part of the circle.
        p.drawArc(QRectF(moon.x() - r, moon.y() - r, 2 * r, 2 * r), 200 * 16, 140 * 16);
        p.setBrush(QColor(0x4A, 0x30, 0x08));
        p.drawEllipse(centre + QPointF(0, size * 0.3), size * 0.04, size * 0.04);
    }
    return pixmap;
}

// `random_` points at the caller's source when one is given, which must then outlive the dialog;
// otherwise it points at `ownRandom_`.
CoinCastDialog::CoinCastDialog(QWidget* parent, RandomSource* random)
    : QDialog(parent), ownRandom_(RandomSource::FromClock()), random_(random ? random : &ownRandom_) {
    setObjectName(QStringLiteral("FrmGua"));
    setWindowTitle(QStringLiteral("铜钱摇卦法"));
    auto* columns = new QHBoxLayout(this);

    // Manual panel: one group per line, top line first.
    auto* manual = new QVBoxLayout;
    auto* manualCaption = new QLabel(QStringLiteral("手工选定"));
    manualCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    manual->addWidget(manualCaption);
    for (int g = 0; g < kCoinThrows; ++g) {
        auto* box = new QGroupBox(kLineCaptions[g]);
        box->setObjectName(QStringLiteral("RdoBox%1").arg(g));
        auto* row = new QHBoxLayout(box);
        row->setContentsMargins(6, 2, 6, 2);
        lineGroups_[g] = new QButtonGroup(box);
        for (int item = 0; item < 4; ++item) {
            auto* radio = new QRadioButton(kOutcomes[item]);
            radio->setObjectName(QStringLiteral("RdoBox%1_%2").arg(g).arg(item));
            // The button id is the outcome index, and idClicked reports that id to Select.
            lineGroups_[g]->addButton(radio, item);
            row->addWidget(radio);
        }
        // This is only a starting state; ShowSession at the end checks what the session holds.
        lineGroups_[g]->button(0)->setChecked(true);
        // idClicked comes only from user clicks, so the setChecked calls in ShowSession do not
        // feed back into the session.
        connect(lineGroups_[g], &QButtonGroup::idClicked, this, [this, g](int item) { session_.Select(g, item); });
        manual->addWidget(box);
    }
    castButton_ = new QPushButton(QStringLiteral("布卦"));
    castButton_->setObjectName(QStringLiteral("Btnsok"));
    // As default button, Enter casts from whatever the groups show.
    castButton_->setDefault(true);
    connect(castButton_, &QPushButton::clicked, this, &CoinCastDialog::onCast);
    manual->addWidget(castButton_, 0, Qt::AlignRight);
    columns->addLayout(manual);

    // Simulation panel: three coins and the throw buttons.
    auto* simulated = new QVBoxLayout;
    auto* simulatedCaption = new QLabel(QStringLiteral("电脑模拟"));
    simulatedCaption->setStyleSheet(QStringLiteral("font-weight: bold;"));
    simulated->addWidget(simulatedCaption);
    auto* coins = new QHBoxLayout;
    for (int c = 0; c < kCoinCount; ++c) {
        coinLabels_[c] = new QLabel;
        coinLabels_[c]->setObjectName(QStringLiteral("imgtu%1").arg(c));
        // 72 pixels leaves a margin round the 64-pixel coin picture.
        coinLabels_[c]->setFixedSize(72, 72);
        coinLabels_[c]->setAlignment(Qt::AlignCenter);
        coins->addWidget(coinLabels_[c]);
    }
    simulated->addLayout(coins);
    // There is no caption here; ShowSession takes it from the session on every refresh.
    throwButton_ = new QPushButton;
    throwButton_->setObjectName(QStringLiteral("Btosat"));
    connect(throwButton_, &QPushButton::clicked, this, &CoinCastDialog::onThrow);
    stopButton_ = new QPushButton(QStringLiteral("停止"));
    stopButton_->setObjectName(QStringLiteral("Btostop"));
    connect(stopButton_, &QPushButton::clicked, this, &CoinCastDialog::onStop);
    restartButton_ = new QPushButton(QStringLiteral("重来"));
    restartButton_->setObjectName(QStringLiteral("Btnresture"));
    connect(restartButton_, &QPushButton::clicked, this, &CoinCastDialog::onRestart);
    auto* buttons = new QGridLayout;
    buttons->addWidget(throwButton_, 0, 0);
    buttons->addWidget(stopButton_, 0, 1);
    buttons->addWidget(restartButton_, 1, 0);
    buttons->addWidget(NewCancelButton(this, QStringLiteral("BitBtn1")), 1, 1);
    simulated->addLayout(buttons);
    simulated->addStretch(1);
    columns->addLayout(simulated);

    spinTimer_ = new QTimer(this);
    // 16 ms gives about 60 ticks a second while the coins spin.
    spinTimer_->setInterval(16);
    connect(spinTimer_, &QTimer::timeout, this, &CoinCastDialog::onSpinTick);

    // Runs before setFixedSize, so the throw button already has its caption when the size hint is
    // taken.
    ShowSession();
    setFixedSize(sizeHint());
}

CoinCastDialog::~CoinCastDialog() = default;

void CoinCastDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ShowCoins();  // now on its screen, whose pixel ratio the pictures take
}

void CoinCastDialog::ShowCoins() {
    // `picturesRatio_` starts at 0, so the first call always draws; later calls redraw only after
    // the dialog moves to a screen with another ratio.
    const qreal ratio = coinLabels_[0]->devicePixelRatioF();
    if (ratio != picturesRatio_) {
        // Index 0 is the face and 1 the back, matching the lookup below.
        pictures_ = {CoinPicture(false, kCoinSize, ratio), CoinPicture(true, kCoinSize, ratio)};
        picturesRatio_ = ratio;
    }
    // A face value of 1 shows the back; any other value shows the face.
    for (int c = 0; c < kCoinCount; ++c) coinLabels_[c]->setPixmap(pictures_[session_.CoinFace(c) == 1 ? 1 : 0]);
}

void CoinCastDialog::ShowSession() {
    ShowCoins();
    // Selected must give 0..3, the ids added in the constructor, or button() finds no button.
    for (int g = 0; g < kCoinThrows; ++g) lineGroups_[g]->button(session_.Selected(g))->setChecked(true);
    throwButton_->setText(FromGbk(session_.StartCaption()));
    throwButton_->setEnabled(session_.StartEnabled());
    stopButton_->setEnabled(session_.StopEnabled());
    restartButton_->setEnabled(session_.RestartEnabled());
}

void CoinCastDialog::onThrow() {
    // The session may ask for an immediate cast instead of a spin; the timer is then never
    // started.
    if (session_.Start() == CoinThrowSession::StartResult::CastNow) {
        onCast();
        return;
    }
    ShowSession();
    // The timer keeps ticking until onStop stops it.
    spinTimer_->start();
}

void CoinCastDialog::onSpinTick() {
    // Each tick lets the session draw from the random source; only the coins are redrawn, not the
    // groups or buttons.
    session_.Tick(*random_);
    ShowCoins();
}

void CoinCastDialog::onStop() {
    // The timer is stopped first, so no tick reaches the session after Stop.
    spinTimer_->stop();
    session_.Stop();
    ShowSession();
}

void CoinCastDialog::onRestart() {
    session_.Restart();
    ShowSession();
}

void CoinCastDialog::onCast() {
    // Result() returns this value once the dialog is accepted.
    result_ = session_.Encode();
    accept();
}

}  // namespace chenglan::ui
