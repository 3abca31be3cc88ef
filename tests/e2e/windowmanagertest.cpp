// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows under a real window manager (openbox on its own
// Xvfb screen of 1280 x 1024), as a desktop user sees them: where they open,
// how they stack, and what a second start does.

#include "platform/files/profilestore.h"
#include "platform/window/windowposition.h"
#include "platform/x11/x11.h"
#include "programrun.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

const QString Cyclarin = QStringLiteral("Cyclarin");
// The screen, with one pixel of slack: openbox draws a one-pixel outer
// border that Qt's frame geometry and the frame extents count differently.
const QRect Screen = QRect(0, 0, 1280, 1024).adjusted(-1, -1, 1, 1);

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"Xvfb", "openbox", "xdotool", "xprop"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        display_ = server_.display();
        ASSERT_FALSE(display_.isEmpty()) << "Xvfb did not start";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        windowManager_.setProcessEnvironment(env);
        windowManager_.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(waitFor([&] { return rootProperty("_NET_SUPPORTING_WM_CHECK").size() > 0; }))
            << "openbox did not start";
    }

    void TearDown() override { stopProcesses({&program_, &windowManager_}); }

    std::optional<QByteArray> tool(const QString& program, const QStringList& arguments) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display_);
        process.setProcessEnvironment(env);
        process.start(program, arguments);
        if (!process.waitForFinished(15000) || process.exitCode() != 0) {
            process.kill();
            process.waitForFinished(5000);
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    // A property's value as xprop prints it after "NAME(TYPE) = " or
    // "NAME(TYPE): ".
    QByteArray property(const QString& window, const char* name) const {
        const auto out = tool(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), window, QString::fromLatin1(name)});
        if (!out || !out->contains(')'))
            return QByteArray();
        QByteArray value = out->mid(out->indexOf(')') + 1).trimmed();
        while (value.startsWith('=') || value.startsWith(':'))
            value = value.mid(1).trimmed();
        return value;
    }

    QByteArray rootProperty(const char* name) const {
        const auto out =
            tool(QStringLiteral("xprop"), {QStringLiteral("-root"), QString::fromLatin1(name)});
        return out && out->contains('#') ? out->mid(out->indexOf('#') + 1).trimmed() : QByteArray();
    }

    // xprop's hexadecimal window ids, as the root's lists give them.
    static QString hexId(const QString& window) {
        return QStringLiteral("0x%1").arg(window.toULongLong(), 0, 16);
    }

    // The active window's decimal id, as xdotool gives ids.
    QString activeWindow() const {
        QString id = QString::fromLatin1(rootProperty("_NET_ACTIVE_WINDOW").split(',').first());
        if (id.startsWith(QLatin1String("0x")))
            id = id.mid(2);
        bool ok = false;
        const qulonglong value = id.toULongLong(&ok, 16);
        return ok && value != 0 ? QString::number(value) : QString();
    }

    // The program's windows that are mapped.
    QStringList windows() const {
        const auto found = tool(QStringLiteral("xdotool"),
                                {QStringLiteral("search"), QStringLiteral("--all"),
                                 QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                                 QString::number(program_.processId()), QStringLiteral("--name"),
                                 QStringLiteral(".")});
        return found ? QString::fromLatin1(found->trimmed()).split(u'\n', Qt::SkipEmptyParts)
                     : QStringList();
    }

    QString name(const QString& window) const {
        const auto out = tool(QStringLiteral("xdotool"), {QStringLiteral("getwindowname"), window});
        return out ? QString::fromUtf8(out->trimmed()) : QString();
    }

    // The window with its window manager's frame round it. The window's own
    // place comes from the server: xdotool's adds the frame's offset again.
    QRect outerFrame(const QString& window) const {
        xcb_connection_t* x = xcb_connect(display_.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(x)) {
            xcb_disconnect(x);
            return QRect();
        }
        const xcb_window_t id = window.toUInt();
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        xcb_get_geometry_reply_t* geometry =
            xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr);
        xcb_translate_coordinates_reply_t* origin = xcb_translate_coordinates_reply(
            x, xcb_translate_coordinates(x, id, root, 0, 0), nullptr);
        QRect frame;
        if (geometry && origin)
            frame = QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height);
        std::free(geometry);
        std::free(origin);
        xcb_disconnect(x);
        const QList<QByteArray> extents = property(window, "_NET_FRAME_EXTENTS").split(',');
        if (!frame.isEmpty() && extents.size() == 4)
            frame.adjust(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(),
                         extents[1].trimmed().toInt(), extents[3].trimmed().toInt());
        return frame;
    }

    QString mainWindow() const {
        for (const QString& window : windows())
            if (name(window).startsWith(Cyclarin))
                return window;
        return QString();
    }

    // Real key presses into the window, brought to the front first.
    void key(const QString& window, const QString& keys) const {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("windowactivate"), QStringLiteral("--sync"), window,
              QStringLiteral("key"), QStringLiteral("--clearmodifiers"), keys});
    }

    // Escape into whatever has the focus: the dialog that is open.
    void escape() const {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("Escape")});
    }

    bool isIconic(const QString& window) const {
        const auto out = tool(QStringLiteral("xprop"),
                              {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
        return out && out->contains("Iconic");
    }

    // A profile with persons on the chart, the legend and their
    // interpretation windows open, and the main window stored where part of
    // it lies beyond the screen's top and right edges.
    void storeProfile(int persons, int language) {
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        WindowPosition main;
        main.x = 700;
        main.y = 600;
        main.cx = 640;
        main.cy = 480;
        store.writeBlock(Cyclarin, QStringLiteral("MainPos"), main.toRecord());
        store.writeNumber(Cyclarin, QStringLiteral("Language"), language);
        store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 1);
        for (int k = 1; k <= persons; ++k) {
            const QString n = QString::number(k);
            store.writeNumber(Cyclarin, QStringLiteral("InterpretationVisible") + n, 1);
            store.writeText(Cyclarin, QStringLiteral("Name") + n, QStringLiteral("Person ") + n);
            store.writeNumber(Cyclarin, QStringLiteral("LDay") + n, k);
            store.writeNumber(Cyclarin, QStringLiteral("LMonth") + n, k);
            store.writeNumber(Cyclarin, QStringLiteral("LYear") + n, 1960 + k);
        }
        store.close();
    }

    QProcessEnvironment programEnvironment(int scale) const {
        QProcessEnvironment env = run_.environment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display_);
        env.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
        return env;
    }

    // Starts the program and waits until the expected windows are mapped.
    void start(int scale, int expectedWindows) {
        program_.setProcessEnvironment(programEnvironment(scale));
        program_.setProgram(run_.executable());
        program_.start();
        ASSERT_TRUE(program_.waitForStarted(10000));
        ASSERT_TRUE(waitFor([&] { return windows().size() >= expectedWindows; }, 20000))
            << windows().size() << " windows";
        // The window manager frames them and the program settles their places.
        QThread::msleep(1500);
    }

    ProgramRun run_;
    PrivateXServer server_;
    QString display_;
    QProcess windowManager_;
    QProcess program_;
};

struct ScreenCase {
    int scale;
    int language;
};

class WindowsOnScreen : public WindowManagerTest,
                        public ::testing::WithParamInterface<ScreenCase> {};

// Every window, the dialogs and the logo box included, opens with its title
// bar on the screen and no larger than it.
TEST_P(WindowsOnScreen, EveryWindowOpensWholeOnTheScreen) {
    const ScreenCase c = GetParam();
    storeProfile(9, c.language);
    start(c.scale, 11);

    const QStringList shown = windows();
    EXPECT_EQ(shown.size(), 11);
    for (const QString& window : shown) {
        SCOPED_TRACE(name(window).toStdString());
        const QRect frame = outerFrame(window);
        EXPECT_TRUE(Screen.contains(frame))
            << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    }

    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    // People, View, Pair matching, Language, Print, Export, Program information.
    for (const QString& keys :
         {QStringLiteral("ctrl+o"), QStringLiteral("ctrl+g"), QStringLiteral("ctrl+m"),
          QStringLiteral("ctrl+shift+l"), QStringLiteral("ctrl+p"), QStringLiteral("ctrl+e"),
          QStringLiteral("F1")}) {
        SCOPED_TRACE(keys.toStdString());
        key(main, keys);
        // A command that is not offered (printing without a print service)
        // opens nothing.
        if (!waitFor(
                [&] {
                    const QString active = activeWindow();
                    return !active.isEmpty() && !shown.contains(active);
                },
                4000))
            continue;
        QThread::msleep(500);
        const QString dialog = activeWindow();
        const QRect frame = outerFrame(dialog);
        EXPECT_TRUE(Screen.contains(frame))
            << name(dialog).toStdString() << " at " << frame.x() << "," << frame.y() << " "
            << frame.width() << "x" << frame.height();
        escape();
        EXPECT_TRUE(waitFor([&] { return shown.contains(activeWindow()); }, 8000))
            << "Escape did not close " << name(dialog).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(ScalesAndLanguages, WindowsOnScreen,
                         ::testing::Values(ScreenCase{1, 0}, ScreenCase{2, 0}, ScreenCase{1, 1},
                                           ScreenCase{2, 1}),
                         [](const ::testing::TestParamInfo<ScreenCase>& info) {
                             return QStringLiteral("Scale%1%2")
                                 .arg(info.param.scale)
                                 .arg(info.param.language == 0 ? QStringLiteral("English")
                                                               : QStringLiteral("German"))
                                 .toStdString();
                         });

// The legend and the interpretation windows belong to the main frame: above
// it whatever is activated, out of the task bar, minimised and restored with
// it; a second start brings it all back.
TEST_F(WindowManagerTest, FloatingWindowsStayWithTheMainFrame) {
    storeProfile(2, 0);
    start(1, 4);
    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    QStringList floating = windows();
    floating.removeAll(main);
    ASSERT_EQ(floating.size(), 3);

    for (const QString& window : floating) {
        SCOPED_TRACE(name(window).toStdString());
        EXPECT_EQ(property(window, "WM_TRANSIENT_FOR").split('#').last().trimmed(),
                  hexId(main).toLatin1());
        EXPECT_TRUE(property(window, "_NET_WM_STATE").contains("_NET_WM_STATE_SKIP_TASKBAR"));
    }

    auto floatingAboveMain = [&] {
        const QList<QByteArray> stack = rootProperty("_NET_CLIENT_LIST_STACKING").split(',');
        QStringList order;
        for (const QByteArray& id : stack)
            order << QString::fromLatin1(id.trimmed());
        const qsizetype mainAt = order.indexOf(hexId(main));
        for (const QString& window : floating)
            if (order.indexOf(hexId(window)) < mainAt)
                return false;
        return mainAt >= 0;
    };
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowactivate"), QStringLiteral("--sync"), main});
    EXPECT_TRUE(waitFor(floatingAboveMain, 3000)) << "after the main window was activated";
    const QStringList before = windows();
    key(main, QStringLiteral("ctrl+g"));
    // No active window at all (between two, or xprop failing) is not the
    // dialog: an Escape then would reach nothing and leave the dialog open.
    ASSERT_TRUE(waitFor(
        [&] {
            const QString active = activeWindow();
            return !active.isEmpty() && !before.contains(active);
        },
        5000));
    EXPECT_TRUE(floatingAboveMain()) << "while a dialog of the main window is active";
    escape();
    ASSERT_TRUE(waitFor([&] { return activeWindow() == main; }, 5000));
    EXPECT_TRUE(floatingAboveMain()) << "once the dialog has closed";

    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowminimize"), QStringLiteral("--sync"), main});
    EXPECT_TRUE(waitFor([&] {
        for (const QString& window : floating)
            if (!isIconic(window))
                return false;
        return true;
    }));

    // A second start ends at once and brings the running copy back.
    QProcess second;
    second.setProcessEnvironment(programEnvironment(1));
    second.start(run_.executable(), {});
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return !isIconic(main) && activeWindow() == main; }))
        << "the running copy did not come to the front";
    for (const QString& window : floating)
        EXPECT_TRUE(waitFor([&] { return !isIconic(window); })) << name(window).toStdString();
    EXPECT_EQ(program_.state(), QProcess::Running);
}

// A process of the same user floods the second-start socket, with
// connections that it holds without a word and with connections that it
// makes and drops as fast as it can, until it is stopped.
class ChannelFlood {
public:
    explicit ChannelFlood(const QString& socket) : path_(QFile::encodeName(socket)) {
        holder_ = std::thread([this] {
            std::deque<int> held;
            while (running_) {
                if (const int fd = connectNow(); fd >= 0)
                    held.push_back(fd);
                // As many as the test's descriptors allow.
                if (held.size() > 900) {
                    ::close(held.front());
                    held.pop_front();
                }
            }
            for (const int fd : held)
                ::close(fd);
        });
        churner_ = std::thread([this] {
            while (running_)
                if (const int fd = connectNow(); fd >= 0) {
                    ::send(fd, "x\n", 2, MSG_NOSIGNAL);
                    ::close(fd);
                }
        });
    }
    ~ChannelFlood() { stop(); }
    ChannelFlood(const ChannelFlood&) = delete;
    ChannelFlood& operator=(const ChannelFlood&) = delete;

    void stop() {
        running_ = false;
        if (holder_.joinable())
            holder_.join();
        if (churner_.joinable())
            churner_.join();
    }

private:
    int connectNow() const {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path_.constData(),
                    std::min(sizeof address.sun_path - 1, static_cast<std::size_t>(path_.size())));
        if (fd >= 0 &&
            ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0)
            return fd;
        if (fd >= 0)
            ::close(fd);
        return -1;
    }

    QByteArray path_;
    std::atomic<bool> running_{true};
    std::thread holder_;
    std::thread churner_;
};

// The processor time a process has used, user and system, in seconds.
double processorSeconds(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    // The fields after the name in parentheses, from the state on.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    return double(fields[11].toLongLong() + fields[12].toLongLong()) /
           double(::sysconf(_SC_CLK_TCK));
}

// Ten seconds of a flood on the second-start socket: the program spends
// little on it, its delayed save keeps its deadline under a key every
// second, and a second start ends in time with status 0 and no window.
// Once the flood is over, a second start brings the window back.
TEST_F(WindowManagerTest, AFloodOfTheSecondStartSocketCostsLittleAndStopsNothing) {
    storeProfile(0, 0);
    start(1, 2);
    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    const qint64 pid = program_.processId();
    const auto days = [&] {
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        return store.readNumber(Cyclarin, QStringLiteral("NumDays"), 0);
    };

    const double processorBefore = processorSeconds(pid);
    QElapsedTimer flooding;
    flooding.start();
    ChannelFlood flood(
        QDir(run_.runtime.path()).filePath(QStringLiteral("QVMK-CyclarinSem.socket")));

    // Past the save of what the start placed, so that the change starts a
    // delay of its own.
    QThread::msleep(3500);
    const int daysBefore = days();
    ASSERT_GT(daysBefore, 0);
    key(main, QStringLiteral("plus"));
    QElapsedTimer sinceChange;
    sinceChange.start();
    qint64 savedAfter = -1;
    for (qint64 nextKey = 1000; savedAfter < 0 && sinceChange.elapsed() < 8000;) {
        if (days() == daysBefore + 1)
            savedAfter = sinceChange.elapsed();
        else if (sinceChange.elapsed() >= nextKey) {
            key(main, QStringLiteral("Right"));
            nextKey += 1000;
        } else
            QThread::msleep(50);
    }
    EXPECT_GE(savedAfter, 0) << "the change was not saved within 8 s";
    // Three seconds, and the slack of a loaded machine.
    EXPECT_LE(savedAfter, 5000);

    QProcess second;
    second.setProcessEnvironment(programEnvironment(1));
    QElapsedTimer secondRun;
    secondRun.start();
    second.start(run_.executable(), {});
    ASSERT_TRUE(second.waitForFinished(15000));
    const qint64 secondTook = secondRun.elapsed();
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_LE(secondTook, 5000);

    if (flooding.elapsed() < 10000)
        QThread::msleep(static_cast<unsigned long>(10000 - flooding.elapsed()));
    flood.stop();
    const double seconds = double(flooding.elapsed()) / 1000;
    const double percent = 100 * (processorSeconds(pid) - processorBefore) / seconds;
    std::printf("flood of %.1f s: %.2f %% of a core; saved %lld ms after the change; "
                "second start took %lld ms\n",
                seconds, percent, static_cast<long long>(savedAfter),
                static_cast<long long>(secondTook));
    RecordProperty("flood_cpu_percent", QString::number(percent, 'f', 2).toStdString());
    // Spinning on the socket costs a whole core; scripts/channel-flood.sh
    // gives the figure on a quiet machine.
    EXPECT_LT(percent, 25.0);
    EXPECT_EQ(program_.state(), QProcess::Running);
    EXPECT_EQ(windows().size(), 2);

    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowminimize"), QStringLiteral("--sync"), main});
    ASSERT_TRUE(waitFor([&] { return isIconic(main); }));
    QProcess after;
    after.setProcessEnvironment(programEnvironment(1));
    after.start(run_.executable(), {});
    ASSERT_TRUE(after.waitForFinished(10000));
    EXPECT_EQ(after.exitCode(), 0);
    EXPECT_TRUE(waitFor([&] { return !isIconic(main) && activeWindow() == main; }))
        << "the running copy did not come to the front after the flood";
}

// What a launcher does when Cyclarin runs already: it starts a second copy
// with the time of the user's click in DESKTOP_STARTUP_ID. The running copy
// names that time when it asks to be activated, which lets it through a
// window manager that keeps windows from stealing the focus.
TEST_F(WindowManagerTest, ASecondStartFromALauncherActivatesWithTheLaunchTime) {
    storeProfile(0, 0);
    start(1, 2);
    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    tool(QStringLiteral("xdotool"),
         {QStringLiteral("windowminimize"), QStringLiteral("--sync"), main});
    ASSERT_TRUE(waitFor([&] { return isIconic(main); }));

    // Watching the root window as the window manager does, and taking the
    // server's time from a property change there, as a click would carry it.
    xcb_connection_t* x = xcb_connect(display_.toLatin1().constData(), nullptr);
    ASSERT_EQ(xcb_connection_has_error(x), 0);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    // Plain variables, not a structured binding: clang 14 lets no lambda capture one.
    const auto atoms = x11Atoms<2>(x, {"CYCLARIN_TEST_TIME", "_NET_ACTIVE_WINDOW"});
    const xcb_atom_t stamp = atoms[0];
    const xcb_atom_t activation = atoms[1];
    xcb_change_property(x, XCB_PROP_MODE_APPEND, root, stamp, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(x);
    // The first event that matches within ten seconds.
    const auto next = [x](auto matches) -> std::optional<QByteArray> {
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 10000) {
            xcb_generic_event_t* event = xcb_poll_for_event(x);
            if (!event) {
                ::poll(&fd, 1, 100);
                continue;
            }
            const QByteArray bytes(reinterpret_cast<const char*>(event), sizeof *event);
            std::free(event);
            if (matches(bytes))
                return bytes;
        }
        return std::nullopt;
    };
    const auto notified = next([stamp](const QByteArray& bytes) {
        const auto* event = reinterpret_cast<const xcb_property_notify_event_t*>(bytes.data());
        return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY && event->atom == stamp;
    });
    ASSERT_TRUE(notified);
    const xcb_timestamp_t time =
        reinterpret_cast<const xcb_property_notify_event_t*>(notified->data())->time;

    QProcess second;
    QProcessEnvironment env = programEnvironment(1);
    env.insert(QStringLiteral("DESKTOP_STARTUP_ID"),
               QStringLiteral("launcher-4711-host-cyclarin-0_TIME%1").arg(time));
    second.setProcessEnvironment(env);
    second.start(run_.executable(), {});
    const auto asked = next([&](const QByteArray& bytes) {
        const auto* event = reinterpret_cast<const xcb_client_message_event_t*>(bytes.data());
        return (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && event->type == activation &&
               QString::number(event->window) == main;
    });
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    xcb_disconnect(x);
    ASSERT_TRUE(asked) << "the running copy did not ask to be activated";
    const auto* request = reinterpret_cast<const xcb_client_message_event_t*>(asked->data());
    EXPECT_EQ(request->data.data32[0], 1u); // from an application
    EXPECT_EQ(request->data.data32[1], time);
    EXPECT_TRUE(waitFor([&] { return !isIconic(main) && activeWindow() == main; }))
        << "the running copy did not come to the front";
}

} // namespace

namespace {

class WindowManagerRun : public WindowManagerTest {
protected:
    // Types into whatever has the focus.
    void type(const QString& text) const {
        tool(QStringLiteral("xdotool"),
             {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    }
    void keys(const QStringList& names) const {
        QStringList arguments{QStringLiteral("key"), QStringLiteral("--clearmodifiers")};
        tool(QStringLiteral("xdotool"), arguments + names);
    }
    // Ends the program as a logout does; it writes its settings.
    void endProgram() {
        program_.terminate();
        ASSERT_TRUE(program_.waitForFinished(15000));
    }
    // The profile the program left: beside it, or in the user's places.
    std::unique_ptr<ProfileStore> leftProfile() const {
        QString path = run_.directory.file(QStringLiteral("CYC.INI"));
        if (!QFile::exists(path))
            path = run_.configHome() + QStringLiteral("/cyclarin/CYC.INI");
        auto store = std::make_unique<ProfileStore>();
        store->open(path);
        return store;
    }
    static std::optional<WindowPosition> storedPlace(const ProfileStore& store, const char* key) {
        const auto block =
            store.readBlock(Cyclarin, QString::fromLatin1(key), WindowPosition::RecordSize);
        return block ? WindowPosition::fromRecord(*block) : std::nullopt;
    }
    QString legendWindow() const {
        for (const QString& window : windows())
            if (name(window) == QLatin1String("Legend"))
                return window;
        return QString();
    }
    // Asks the window manager to maximise the window or to give it back its
    // normal size, as its title bar's button does.
    void setMaximized(const QString& window, bool maximized) const {
        xcb_connection_t* x = xcb_connect(display_.toLatin1().constData(), nullptr);
        ASSERT_EQ(xcb_connection_has_error(x), 0);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
        const auto atoms = x11Atoms<3>(
            x, {"_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"});
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window.toUInt();
        message.type = atoms[0];
        message.data.data32[0] = maximized ? 1 : 0; // add, remove
        message.data.data32[1] = atoms[1];
        message.data.data32[2] = atoms[2];
        message.data.data32[3] = 1; // from an application
        xcb_send_event(x, 0, root,
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&message));
        // A round trip, so that the server has taken the request before the
        // connection goes.
        std::free(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
        xcb_disconnect(x);
    }
    bool isMaximized(const QString& window) const {
        const QByteArray state = property(window, "_NET_WM_STATE");
        return state.contains("_NET_WM_STATE_MAXIMIZED_VERT") &&
               state.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    }
    // The window that has become active since, once it has.
    QString newActiveWindow(const QStringList& before) const {
        QString active;
        waitFor(
            [&] {
                active = activeWindow();
                return !active.isEmpty() && !before.contains(active);
            },
            8000);
        return before.contains(active) ? QString() : active;
    }
};

} // namespace

// A box whose title is empty shows an empty title bar, not the program's
// name: the question whether to register an unknown name first.
TEST_F(WindowManagerRun, TheQuestionWithoutTitleHasAnEmptyName) {
    storeProfile(0, 0);
    start(1, 2);
    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    QStringList before = windows();
    key(main, QStringLiteral("ctrl+o"));
    const QString people = newActiveWindow(before);
    ASSERT_FALSE(people.isEmpty()) << "the People dialog did not open";
    QThread::msleep(300);
    type(QStringLiteral("Nobody"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("1"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("2"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("1990"));
    before << people;
    keys({QStringLiteral("Return")});
    const QString question = newActiveWindow(before);
    ASSERT_FALSE(question.isEmpty()) << "no question came";
    // Set, and empty: xprop prints nothing after the "=".
    for (const QString& line :
         {QStringLiteral("_NET_WM_NAME(UTF8_STRING) ="), QStringLiteral("WM_NAME(STRING) =")}) {
        const QString atom = line.section(QLatin1Char('('), 0, 0);
        const auto out = tool(QStringLiteral("xprop"), {QStringLiteral("-id"), question, atom});
        EXPECT_EQ(out ? out->trimmed().toStdString() : std::string(), line.toStdString());
    }
    keys({QStringLiteral("Escape")});
    keys({QStringLiteral("Escape")});
}

// Without a stored place the legend opens beside the main frame, measured
// from where the window manager has put the frame: its right edge - 180 and
// its bottom + 40. That place is what is stored.
TEST_F(WindowManagerRun, TheLegendsDefaultPlaceIsBesideThePlacedFrame) {
    struct Case {
        const char* name;
        bool storeLegendPlace;
    };
    for (const Case c : {Case{"a fresh start", false}, Case{"a negative stored x", true}}) {
        SCOPED_TRACE(c.name);
        if (c.storeLegendPlace) {
            ProfileStore store;
            store.open(run_.directory.file(QStringLiteral("CYC.INI")));
            WindowPosition legend;
            legend.x = -1;
            legend.y = 300;
            legend.cx = 200;
            legend.cy = 110;
            store.writeBlock(Cyclarin, QStringLiteral("LegendPos"), legend.toRecord());
            store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 1);
            store.close();
        }
        start(1, 2);
        const QRect main = outerFrame(mainWindow());
        const QRect legend = outerFrame(legendWindow());
        ASSERT_FALSE(main.isEmpty());
        ASSERT_FALSE(legend.isEmpty());
        // One pixel of slack for openbox's outer border.
        EXPECT_NEAR(legend.left(), main.left() + main.width() - 180, 1);
        EXPECT_NEAR(legend.top() + legend.height(), main.top() + main.height() - 40, 1);

        endProgram();
        const auto profile = leftProfile();
        const auto storedMain = storedPlace(*profile, "MainPos");
        const auto storedLegend = storedPlace(*profile, "LegendPos");
        ASSERT_TRUE(storedMain && storedLegend);
        EXPECT_EQ(storedLegend->x, storedMain->x + storedMain->cx - 180);
        EXPECT_EQ(storedLegend->y, storedMain->y + 40);
        EXPECT_NEAR(storedMain->x, main.left(), 1);
        QFile::remove(run_.directory.file(QStringLiteral("CYC.INI")));
        QFile::remove(run_.configHome() + QStringLiteral("/cyclarin/CYC.INI"));
    }
}

// A main window closed maximised opens maximised again; its stored place and
// size stay the normal ones, which it takes when it is no longer maximised.
TEST_F(WindowManagerRun, AMaximisedFrameComesBackMaximised) {
    WindowPosition normal;
    normal.flags = 0x0800; // maximised
    normal.x = 100;
    normal.y = 200;
    normal.cx = 700;
    normal.cy = 500;
    {
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        store.writeBlock(Cyclarin, QStringLiteral("MainPos"), normal.toRecord());
        store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 0);
        store.close();
    }
    const auto expectStored = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto stored = storedPlace(*leftProfile(), "MainPos");
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->flags & 0x0800, 0x0800);
        EXPECT_NEAR(stored->x, normal.x, 1);
        EXPECT_NEAR(stored->y, normal.y, 1);
        EXPECT_NEAR(stored->cx, normal.cx, 1);
        EXPECT_NEAR(stored->cy, normal.cy, 1);
    };

    start(1, 1);
    QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    EXPECT_TRUE(isMaximized(main));
    EXPECT_TRUE(Screen.contains(outerFrame(main)));
    EXPECT_GT(outerFrame(main).width(), 1200);
    endProgram();
    expectStored("closed as it opened");

    start(1, 1);
    main = mainWindow();
    ASSERT_TRUE(waitFor([&] { return isMaximized(main); }, 5000));
    setMaximized(main, false);
    ASSERT_TRUE(waitFor([&] { return !isMaximized(main); }, 5000));
    // Where the normal place lies on the screen: y counts from the bottom.
    const QRect expected(normal.x, 1024 - normal.y - normal.cy, normal.cx, normal.cy);
    QRect frame;
    EXPECT_TRUE(waitFor(
        [&] {
            frame = outerFrame(main);
            return std::abs(frame.x() - expected.x()) <= 1 &&
                   std::abs(frame.y() - expected.y()) <= 1 &&
                   std::abs(frame.width() - expected.width()) <= 1 &&
                   std::abs(frame.height() - expected.height()) <= 1;
        },
        5000))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();

    setMaximized(main, true);
    ASSERT_TRUE(waitFor([&] { return isMaximized(main); }, 5000));
    QThread::msleep(500);
    endProgram();
    expectStored("maximised again by the user");
}

// A stored size too small to use counts as no stored place: the frame is
// mapped where the window manager puts it, at a usable size, and that is
// what is stored.
TEST_F(WindowManagerRun, AStoredSizeOfZeroOrLessGivesAUsableFrame) {
    for (const QSize size : {QSize(0, 0), QSize(-5, -5), QSize(640, 0)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        ProfileStore store;
        store.open(run_.directory.file(QStringLiteral("CYC.INI")));
        WindowPosition broken;
        broken.x = 100;
        broken.y = 100;
        broken.cx = size.width();
        broken.cy = size.height();
        store.writeBlock(Cyclarin, QStringLiteral("MainPos"), broken.toRecord());
        store.writeNumber(Cyclarin, QStringLiteral("LegendVisible"), 0);
        store.close();

        start(1, 1);
        const QRect frame = outerFrame(mainWindow());
        EXPECT_GE(frame.width(), 200);
        EXPECT_GE(frame.height(), 150);
        EXPECT_TRUE(Screen.contains(frame));
        endProgram();
        const auto stored = storedPlace(*leftProfile(), "MainPos");
        ASSERT_TRUE(stored);
        EXPECT_NEAR(stored->cx, frame.width(), 1);
        EXPECT_NEAR(stored->cy, frame.height(), 1);
    }
}

// Typed as a quick user types: the People dialog opens with the chart's
// person selected, the new name replaces it, and Alt+A with Escape right
// behind it adds the person before the dialog closes.
TEST_F(WindowManagerRun, AFastAddFollowedByEscapeKeepsThePerson) {
    storeProfile(1, 0);
    start(1, 3);
    const QString main = mainWindow();
    ASSERT_FALSE(main.isEmpty());
    const QStringList before = windows();
    key(main, QStringLiteral("ctrl+o"));
    const QString people = newActiveWindow(before);
    ASSERT_FALSE(people.isEmpty()) << "the People dialog did not open";
    QThread::msleep(300);
    type(QStringLiteral("Ben"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("1"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("2"));
    keys({QStringLiteral("Tab")});
    type(QStringLiteral("1990"));
    keys({QStringLiteral("alt+a"), QStringLiteral("Escape")});
    EXPECT_TRUE(waitFor([&] { return activeWindow() == main; }, 8000))
        << "Escape did not close the People dialog";
    endProgram();
    EXPECT_EQ(run_.directory.read(QStringLiteral("CYC.DAT")), QByteArray("Ben;1;2;1990;\r\n"));
}

// While the program still settles its windows' places after the start, a
// window the user moves or sizes stays so, and the legend does not follow
// the main window about: what a script that lays out the windows does as
// soon as each one shows.
TEST_F(WindowManagerRun, WindowsPlacedRightAfterTheStartStayWhereTheyWerePut) {
    storeProfile(1, 0);
    program_.setProcessEnvironment(programEnvironment(1));
    program_.setProgram(run_.executable());
    program_.start();
    ASSERT_TRUE(program_.waitForStarted(10000));
    const auto xdotool = [&](const QStringList& arguments) {
        const auto out = tool(QStringLiteral("xdotool"), arguments);
        return out ? QString::fromLatin1(out->trimmed()).section(u'\n', 0, 0) : QString();
    };
    const auto shown = [&](const char* title) {
        return xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                        QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                        QString::fromLatin1(title)});
    };
    const auto place = [&](const QString& window, int x, int y, int cx) {
        if (cx > 0)
            xdotool({QStringLiteral("windowsize"), QStringLiteral("--sync"), window,
                     QString::number(cx), QStringLiteral("300")});
        xdotool({QStringLiteral("windowmove"), QStringLiteral("--sync"), window, QString::number(x),
                 QString::number(y)});
    };
    const QString main = shown("^Cyclarin - ");
    ASSERT_FALSE(main.isEmpty());
    place(main, 40, 60, 700);
    const QString interpretation = shown("^Interpretation - ");
    ASSERT_FALSE(interpretation.isEmpty());
    place(interpretation, 800, 40, 400);
    const QString legend = shown("^Legend$");
    ASSERT_FALSE(legend.isEmpty());
    place(legend, 900, 700, 0);
    QThread::msleep(300);
    const QRect placed[] = {outerFrame(main), outerFrame(interpretation), outerFrame(legend)};
    QThread::msleep(3000);
    EXPECT_EQ(outerFrame(main), placed[0]);
    EXPECT_EQ(outerFrame(interpretation), placed[1]);
    EXPECT_EQ(outerFrame(legend), placed[2]);
    EXPECT_GT(placed[1].left(), 750);
    EXPECT_GT(placed[2].left(), 850);
}
