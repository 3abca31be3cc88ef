// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personlist.h"
#include "people/registerreader.h"
#include "people/registerwriter.h"
#include "testsupport.h"

#include <QList>
#include <gtest/gtest.h>

namespace {

const QString DataFile = QStringLiteral("CYC.DAT");

// A full register, and the same lines in the order a save writes them.
struct LargeRegister {
    QByteArray file;
    QByteArray saved;
};

LargeRegister largeRegister() {
    LargeRegister large;
    QList<QByteArray> reversed;
    for (int i = 0; i < RegisterSize; ++i) {
        const QByteArray line =
            "Person number " + QByteArray::number(i) + ";" + QByteArray::number(i % 28 + 1) + ";" +
            QByteArray::number(i % 12 + 1) + ";" + QByteArray::number(1900 + i % 100) + ";\r\n";
        large.file += line;
        reversed.prepend(line);
    }
    large.saved = reversed.join();
    return large;
}

TEST(RegisterThreads, ListIsCompleteOnceTheCallerGetsTheMutex) {
    TestDirectory dir;
    dir.write(DataFile, largeRegister().file);
    PersonList list;
    RegisterReader reader;
    reader.start(list, dir.file(DataFile));
    {
        // Without the reader holding the mutex before start() returns, this could win the
        // race and see a partial or empty list.
        MutexLocker locker(list.mutex());
        EXPECT_EQ(list.count(), RegisterSize);
        EXPECT_NE(list.find("Person number 0"), nullptr);
    }
    reader.wait();
    EXPECT_EQ(list.mutex().requestCount(), 0);
}

TEST(RegisterThreads, WriterStartedDuringTheLoadWritesTheWholeList) {
    TestDirectory dir;
    const LargeRegister large = largeRegister();
    dir.write(DataFile, large.file);
    PersonList list;
    RegisterReader reader;
    RegisterWriter writer;
    reader.start(list, dir.file(DataFile));
    writer.start(list, dir.file("OUT.DAT"));
    EXPECT_TRUE(writer.wait().ok);
    EXPECT_EQ(dir.read("OUT.DAT"), large.saved);

    writer.start(list, dir.file("missing/OUT.DAT"));
    const SaveResult failed = writer.wait();
    EXPECT_FALSE(failed.ok);
    EXPECT_FALSE(failed.reason.isEmpty());
}

} // namespace
