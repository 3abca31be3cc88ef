// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chart/chartvariables.h"
#include "chart/chartwindow.h"
#include "core/commands.h"
#include "mainwin/commandtable.h"
#include "mainwin/mainwindow.h"
#include "model/calendar.h"
#include "panels/interpretationwindow.h"
#include "panels/legendwindow.h"
#include "people/personlist.h"
#include "teststate.h"
#include "testsupport.h"

#include <QCoreApplication>
#include <QEvent>
#include <gtest/gtest.h>
#include <memory>

// A main window over a fresh profile in a temporary program directory;
// today is fixed so that ranges and hand-overs are predictable.
class MainWindowFixture : public ::testing::Test {
protected:
    static constexpr CalendarDate Today{15, 6, 2000};

    void SetUp() override {
        TestState::reset();
        ChartVariables::reset();
        Calendar::setTodayForTesting(Today);
        TestState::openProfile(directory.file(QStringLiteral("CYC.INI")));
    }

    void TearDown() override {
        window.reset();
        drain();
        Calendar::setTodayForTesting(std::nullopt);
    }

    // Profile lines under [Cyclarin] before the window reads them.
    void writeProfile(const QByteArray& lines) { replaceProfile("[Cyclarin]\n" + lines); }

    // The profile file as the store reads it from now on.
    void replaceProfile(const QByteArray& contents) {
        directory.write(QStringLiteral("CYC.INI"), contents);
        TestState::openProfile(directory.file(QStringLiteral("CYC.INI")));
    }

    // The profile file with what the store holds saved into it.
    QByteArray savedProfile() {
        TestState::saveProfile();
        return directory.read(QStringLiteral("CYC.INI"));
    }

    // Persons "P1".."Pn" stored for the chart, with no legend unless asked.
    void storePersons(int count, const QByteArray& extra = "LegendVisible=0\n") {
        QByteArray lines = extra;
        for (int k = 1; k <= count; ++k)
            lines +=
                QStringLiteral("LDay%1=%1\nLMonth%1=3\nLYear%1=1970\nName%1=P%1\n").arg(k).toUtf8();
        writeProfile(lines);
    }

    MainWindow& open() {
        window = std::make_unique<MainWindow>(persons);
        window->afterCreate();
        drain();
        return *window;
    }

    // Posted messages, then deferred deletes of closed windows.
    static void drain() {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The person index of the last hand-over once the posted recomputes ran.
    int lastRecomputed() {
        ChartVariables::shared().handOver.personIndex = -1;
        drain();
        return ChartVariables::shared().handOver.personIndex;
    }

    QStringList names() const {
        QStringList result;
        for (int k = 1; k <= window->chart()->personCount(); ++k)
            result << window->chart()->slot(k).name;
        return result;
    }

    void command(int number) { window->send(WM_COMMAND, number); }

    TestDirectory directory;
    PersonList persons;
    std::unique_ptr<MainWindow> window;
};
