#include "mainwin/logodialog.h"

#include "app/commands.h"
#include "app/processstate.h"
#include "platform/palette.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>

namespace {

const QString VersionText = QStringLiteral("Version 1.2");

ControlTemplate staticText(int id, int x, int y, int cx, int cy, const QString& text) {
    ControlTemplate control;
    control.id = id;
    control.controlClass = QStringLiteral("static");
    control.x = x;
    control.y = y;
    control.cx = cx;
    control.cy = cy;
    control.text = text;
    control.styles = {QStringLiteral("WS_VISIBLE"), QStringLiteral("WS_GROUP"),
                      QStringLiteral("SS_TEXT"), QStringLiteral("DT_CENTER"),
                      QStringLiteral("DT_VCENTER")};
    return control;
}

DialogTemplate buildTemplate() {
    DialogTemplate dialog;
    dialog.id = LogoDialog::DialogId;
    dialog.x = 10;
    dialog.y = 9;
    dialog.cx = 132;
    dialog.cy = 116;
    dialog.styles = {QStringLiteral("WS_VISIBLE"), QStringLiteral("FS_DLGBORDER"),
                     QStringLiteral("FS_SCREENALIGN")};
    dialog.controls = {
        staticText(LogoDialog::ProductNameId, 15, 89, 102, 15, QStringLiteral("Cyclarin")),
        // The template's version line is replaced when the box opens.
        staticText(LogoDialog::VersionId, 16, 72, 100, 8, QStringLiteral("Version 1.0")),
        staticText(101, 14, 43, 104, 8, QStringLiteral("Cyclarin is free software")),
        staticText(102, 4, 32, 123, 8, QStringLiteral("The Cyclarin Developers")),
        staticText(103, 2, 24, 126, 8, QStringLiteral("17 Larch Lane")),
        staticText(104, 2, 16, 129, 8, QStringLiteral("4711 Westbury Hollow")),
        staticText(105, 45, 6, 43, 8, QStringLiteral("Arcadia")),
    };
    return dialog;
}

QPalette colours(const QPalette& base, ColorIndex foreground,
                 std::optional<ColorIndex> background) {
    QPalette palette = base;
    palette.setColor(QPalette::WindowText, Palette::color(foreground));
    if (background)
        palette.setColor(QPalette::Window, Palette::color(*background));
    return palette;
}

} // namespace

const DialogTemplate& LogoDialog::dialogTemplate() {
    static const DialogTemplate dialog = buildTemplate();
    return dialog;
}

LogoDialog::LogoDialog(int displayMilliseconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      displayMilliseconds_(displayMilliseconds) {
    holdsMutex_ = ProcessState::instance().logoMutex.request(0);
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, [this] { done(TimerResult); });
    buildControls();
}

LogoDialog::~LogoDialog() {
    if (holdsMutex_)
        ProcessState::instance().logoMutex.release();
}

void LogoDialog::buildControls() {
    const DialogTemplate& dialog = dialogTemplate();
    // Dialog units follow the dialog font: a quarter of the average
    // character width across, an eighth of the character height up.
    const QFontMetrics metrics(font());
    const double xUnit = metrics.averageCharWidth() / 4.0;
    const double yUnit = metrics.height() / 8.0;
    auto toPixels = [](double units, double unit) { return static_cast<int>(units * unit + 0.5); };
    setFixedSize(toPixels(dialog.cx, xUnit), toPixels(dialog.cy, yUnit));

    for (const ControlTemplate& control : dialog.controls) {
        auto* label = new QLabel(control.text, this);
        label->setAlignment(Qt::AlignCenter);
        const int top = dialog.cy - control.y - control.cy;
        label->setGeometry(toPixels(control.x, xUnit), toPixels(top, yUnit),
                           toPixels(control.cx, xUnit), toPixels(control.cy, yUnit));
        items_[control.id] = label;
    }

    QLabel* name = items_.at(ProductNameId);
    QFont nameFont(QStringLiteral("Helvetica"));
    nameFont.setStyleHint(QFont::SansSerif);
    nameFont.setPointSize(15);
    nameFont.setBold(true);
    nameFont.setItalic(true);
    name->setFont(nameFont);
    name->setAutoFillBackground(true);
    name->setPalette(colours(name->palette(), CLR_RED, CLR_WHITE));
    QLabel* version = items_.at(VersionId);
    version->setPalette(colours(version->palette(), CLR_BLUE, std::nullopt));
}

QString LogoDialog::itemText(int id) const {
    const auto found = items_.find(id);
    return found == items_.end() ? QString() : found->second->text();
}

void LogoDialog::initialise() {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect desktop = screen->availableGeometry();
        move(desktop.center() - QPoint(width() / 2, height() / 2));
    }
    timer_.start(std::max(0, displayMilliseconds_));
    items_.at(VersionId)->setText(VersionText);
}

void LogoDialog::start() {
    initialise();
    show();
    activateWindow();
}

int LogoDialog::run() {
    initialise();
    return exec();
}

void LogoDialog::done(int result) {
    timer_.stop();
    if (holdsMutex_) {
        holdsMutex_ = false;
        ProcessState::instance().logoMutex.release();
    }
    QDialog::done(result);
}

void LogoDialog::reject() {
    done(DID_CANCEL);
}

void LogoDialog::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    // The dialog border that a box without a frame would otherwise lack.
    QPainter painter(this);
    painter.setPen(QPen(Palette::color(CLR_DARKGRAY), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
}

void LogoDialog::showFor(int milliseconds) {
    if (milliseconds <= 0)
        return;
    LogoDialog box(milliseconds);
    box.run();
}

LogoDialog* LogoDialog::showForProgramInformation() {
    if (ProcessState::instance().logoMutex.requestCount() != 0)
        return nullptr;
    auto* box = new LogoDialog(ProgramInformationTime);
    connect(box, &QDialog::finished, box, &QObject::deleteLater);
    box->start();
    return box;
}
