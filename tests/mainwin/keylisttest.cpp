// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainwin/commandtable.h"
#include "testsupport.h"

#include <QMap>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The rows of the "## Keys" table of a Markdown file, each as the keys it
// names ("Ctrl+N, Insert" gives two).
QList<QStringList> keyLines(const QByteArray& markdown) {
    QList<QStringList> lines;
    bool inSection = false;
    for (const QByteArray& raw : markdown.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1String("## ")))
            inSection = line == QLatin1String("## Keys");
        if (!inSection || !line.startsWith(u'|') || line.startsWith(QLatin1String("|---")) ||
            line.startsWith(QLatin1String("| key |")))
            continue;
        QStringList keys;
        for (const QString& key : line.section(u'|', 1, 1).split(u','))
            keys << key.trimmed();
        lines << keys;
    }
    return lines;
}

// A key as the documentation spells it.
QString documentedName(const QKeySequence& key) {
    const QString name = key.toString(QKeySequence::PortableText);
    return name == QLatin1String("Ins") ? QStringLiteral("Insert") : name;
}

} // namespace

// The Keys tables of the README and the user guide name every key of the
// command table once, a command's keys together on one line, and no other.
class KeysInTheDocs : public ::testing::TestWithParam<const char*> {};

TEST_P(KeysInTheDocs, EveryKeyOnceWithTheOtherKeysOfItsCommand) {
    const QList<QStringList> lines = keyLines(sourceFile(QString::fromUtf8(GetParam())));
    ASSERT_FALSE(lines.isEmpty()) << "no Keys table";
    QMap<QString, qsizetype> lineOfKey;
    for (qsizetype i = 0; i < lines.size(); ++i)
        for (const QString& key : lines[i]) {
            EXPECT_FALSE(lineOfKey.contains(key)) << key.toStdString() << " twice";
            lineOfKey.insert(key, i);
        }
    QSet<QString> tableKeys;
    for (const CommandDescriptor& command : CommandTable::all()) {
        qsizetype line = -1;
        for (const QKeySequence& key : command.keys) {
            const QString name = documentedName(key);
            tableKeys.insert(name);
            if (!lineOfKey.contains(name)) {
                ADD_FAILURE() << name.toStdString() << " is missing";
                continue;
            }
            if (line < 0)
                line = lineOfKey.value(name);
            EXPECT_EQ(lineOfKey.value(name), line)
                << name.toStdString() << " is away from the other keys of its command";
        }
    }
    for (auto it = lineOfKey.cbegin(); it != lineOfKey.cend(); ++it)
        EXPECT_TRUE(tableKeys.contains(it.key())) << it.key().toStdString() << " is no key";
}

INSTANTIATE_TEST_SUITE_P(Docs, KeysInTheDocs, ::testing::Values("README.md", "docs/guide.md"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return info.index == 0 ? std::string("Readme") : std::string("Guide");
                         });
