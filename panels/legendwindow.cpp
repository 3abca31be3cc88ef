// SPDX-License-Identifier: GPL-3.0-or-later
#include "panels/legendwindow.h"

#include "chart/cyclestyle.h"
#include "core/displayoptions.h"
#include "core/settingsprofile.h"
#include "core/textids.h"
#include "core/textsource.h"
#include "platform/draw/presentationspace.h"
#include "platform/window/clientwindow.h"

#include <algorithm>
#include <array>

namespace {

// Rows from the top: Physical, Emotional, Intellectual, Intuitional.
constexpr std::array<int, 4> LineHeights = {70, 50, 30, 10};
constexpr int LineStart = 5;
constexpr int LineEnd = 35;
constexpr int TextStart = 45;
// The name's base line sits this far below its sample line.
constexpr int TextDrop = 4;
// The place beside the main window, from its right and bottom edges.
constexpr int OffsetFromRight = 180;
constexpr int OffsetFromBottom = 40;

// The client area reads the display options at every paint, so a change
// of mode shows at the next repaint.
class LegendClient : public ClientWindow {
public:
    LegendClient(const TextSource& texts, const DisplayOptions& options, QWidget* parent)
        : ClientWindow(parent), texts_(texts), options_(options) {}

protected:
    void draw(PresentationSpace& space) override {
        ClientWindow::draw(space);
        LegendWindow::drawRows(space, options_.cycleLook(), texts_);
    }
    // One row per cycle, named by it.
    AccessibleKind accessibleKind() const override { return AccessibleKind::List; }
    std::vector<AccessibleItem> accessibleItems() const override {
        std::vector<AccessibleItem> items;
        for (CycleKind kind : allCycleKinds) {
            const int lineY = LineHeights[cycleIndex(kind)];
            items.push_back(
                {texts_.loadText(CycleStyles::of(kind).nameTextId, TextBuffer::ShortName),
                 QString(), Rect{0, lineY - 10, width(), lineY + 10}});
        }
        return items;
    }
    bool keepsPageColors() const override { return options_.cycleLook().keepsPageColors(); }

private:
    const TextSource& texts_;
    const DisplayOptions& options_;
};

} // namespace

LegendWindow::LegendWindow(FrameWindow* mainWindow, const TextSource& texts,
                           SettingsProfile& settings, const DisplayOptions& options)
    : FrameWindow(FCF_TITLEBAR | FCF_MINBUTTON | FCF_BORDER | FCF_TASKLIST, mainWindow),
      mainWindow_(mainWindow), settings_(settings),
      client_(new LegendClient(texts, options, this)) {
    setTitle(texts.loadText(TextId::LegendTitle, TextBuffer::ShortName));
    client_->setBackgroundColor(CLR_PALEGRAY);
    setClient(client_);
    fitFrame();
}

void LegendWindow::setBackgroundColor(ColorIndex color) {
    client_->setBackgroundColor(color);
    client_->invalidateAll();
}

ColorIndex LegendWindow::backgroundColor() const {
    return client_->backgroundColor();
}

std::pair<int, int> LegendWindow::defaultPosition(const WindowPosition& main) {
    return {main.x + main.cx - OffsetFromRight, main.y + OffsetFromBottom};
}

void LegendWindow::setUp() {
    isSetUp_ = true;
    // The legend keeps its own size; only the stored place counts.
    auto stored = settings_.readPosition(ProfileKey::LegendPos);
    if (stored) {
        stored->cx = FrameWidth;
        stored->cy = FrameHeight;
    }
    const auto place = reachable(stored);
    atDefaultPlace_ = !place;
    if (place) {
        restoreStoredPosition(place->x, place->y, 0, 0);
    } else if (mainWindow_) {
        const auto [x, y] = defaultPosition(mainWindow_->position());
        moveTo(x, y);
    }
}

void LegendWindow::storePosition() {
    if (const auto place = positionToStore())
        settings_.writePosition(ProfileKey::LegendPos, *place);
}

void LegendWindow::closeLegend() {
    storePosition();
    hide();
}

ClientWindow* LegendWindow::client() const {
    return client_;
}

void LegendWindow::drawRows(PresentationSpace& space, const CycleLook& look,
                            const TextSource& catalogue) {
    for (CycleKind kind : allCycleKinds) {
        const int lineY = LineHeights[cycleIndex(kind)];
        // In black and white the first row draws in the default black, the
        // later ones in the black left by the previous name.
        CycleStyles::selectPen(space, kind, look);
        space.setCurrentPosition(Point{LineStart, lineY});
        space.polyLine({Point{LineStart, lineY}, Point{LineEnd, lineY}});
        const QString name =
            catalogue.loadText(CycleStyles::of(kind).nameTextId, TextBuffer::ShortName);
        space.setColor(CLR_BLACK);
        space.charStringAt(Point{TextStart, lineY - TextDrop}, name);
    }
}

MessageResult LegendWindow::onClose(const Message&) {
    closeLegend();
    return 0;
}

MessageResult LegendWindow::dispatch(const Message& message) {
    static const MessageEntry<LegendWindow> table[] = {
        {WM_CLOSE, &LegendWindow::onClose},
    };
    MessageResult result = 0;
    if (dispatchThroughTable(this, table, message, result))
        return result;
    return FrameWindow::dispatch(message);
}

void LegendWindow::fitFrame() {
    const QSize extra = frameGeometry().size() - geometry().size();
    const QSize client(std::max(1, FrameWidth - extra.width()),
                       std::max(1, FrameHeight - extra.height()));
    if (client != size() || minimumSize() != client || maximumSize() != client)
        setFixedSize(client);
}

void LegendWindow::showEvent(QShowEvent* event) {
    if (!isSetUp_)
        setUp();
    fitFrame();
    FrameWindow::showEvent(event);
}

void LegendWindow::moveEvent(QMoveEvent* event) {
    // The window manager's decorations are known only once it has framed
    // the window.
    fitFrame();
    FrameWindow::moveEvent(event);
}
