// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personlist.h"

#include "platform/system/characters.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

// Checks how PersonList turns the lines of a register file into records and back, and how records
// are found, added, changed and removed. The file tests write raw bytes into a TestDirectory of
// their own, load them and compare either the records or the bytes of a later save. Loading puts
// each line in front of the one before it, so a list runs opposite to its file and a load followed
// by a save reverses the lines. Two tests make the write itself fail and expect the old file
// unchanged.
const QString DataFile = QStringLiteral("CYC.DAT");

// A record as it was read, apart from its list.
struct Loaded {
    QString name;
    // records() fills this struct by position, so the order day, month, year matters: swapping two
    // of them would still compile and mix up the numbers.
    std::uint16_t day, month, year;
};

// Walks the list from its front, so element 0 is the newest record, which after a load is the last
// line of the file. The name is held by value, so the result doesn't depend on the list
// afterwards.
std::vector<Loaded> records(const PersonList& list) {
    std::vector<Loaded> all;
    list.forEach([&all](const PersonRecord& record) {
        all.push_back({record.name(), record.birth.day, record.birth.month, record.birth.year});
    });
    return all;
}

// Names alone, for tests about order. A record with an empty name still gets its entry, so a
// missing or additional record shows too.
QStringList names(const PersonList& list) {
    QStringList all;
    list.forEach([&all](const PersonRecord& record) { all.append(record.name()); });
    return all;
}

// One raw line without its line end, and the record it must give. The line is bytes because some
// cases are not valid UTF-8; the name is the decoded text.
struct LineCase {
    const char* description;
    QByteArray line;
    QString name;
    std::uint16_t day, month, year;
};

// GoogleTest finds this through the namespace it shares with LineCase and prints the description
// of a failing case. Without it the report would show the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* out) {
    *out << c.description;
}

class LineLoading : public testing::TestWithParam<LineCase> {};

TEST_P(LineLoading, GivesTheRecord) {
    const LineCase& c = GetParam();
    TestDirectory dir;
    // The line end is added here, so the case of the empty line writes just CR LF and must still
    // give one record, with an empty name and zeros.
    dir.write(DataFile, c.line + "\r\n");
    PersonList list;
    list.load(dir.file(DataFile));

    const std::vector<Loaded> loaded = records(list);
    // Stops the test when the count is wrong, since the checks below index element 0.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].name, c.name);
    EXPECT_EQ(loaded[0].day, c.day);
    EXPECT_EQ(loaded[0].month, c.month);
    EXPECT_EQ(loaded[0].year, c.year);
}

// In the cases cut at 255, the 249 name bytes and ";1;2;" make 254, so only the 1 of 1990 is left
// and the year is 1. As UTF-8 the 249 bytes 0x81 would be 498, so the same result shows that the
// cut is not made on converted bytes. "Cy;4;5" has two separators: 4 is the day, 5 the year, and
// the month stays 0. A number ends at the first character that doesn't belong to it, so "3x" gives
// 3 and so does the year field "3;4;5;6;7;8;".
INSTANTIATE_TEST_SUITE_P(
    Lines, LineLoading,
    testing::Values(
        LineCase{"plain", "Anna Berg;7;3;1961;", "Anna Berg", 7, 3, 1961},
        LineCase{"blanks kept in the name, not in numbers", " Anna ; 07 ;3x;1961", " Anna ", 7, 3,
                 1961},
        LineCase{"name of 140 cut to 130", QByteArray(140, 'N') + ";1;2;2000;", QString(130, u'N'),
                 1, 2, 2000},
        LineCase{"no semicolon: only the year", "1961 and more", "", 0, 0, 1961},
        LineCase{"empty line", "", "", 0, 0, 0},
        LineCase{"empty name", ";5;6;1970;", "", 5, 6, 1970},
        LineCase{"missing month separator leaves the rest to the year", "Cy;4;5", "Cy", 4, 0, 5},
        LineCase{"line cut at 255 characters", QByteArray(249, 'L') + ";1;2;1990;",
                 QString(130, u'L'), 1, 2, 1},
        LineCase{"UTF-8 name", "J\xc3\xb6rg \xc3\x85s;1;1;1950;", QString::fromUtf8("Jörg Ås"), 1,
                 1, 1950},
        LineCase{"not UTF-8: code page 850", "M\x81ller \x99\xe1;1;1;1950;",
                 QString::fromUtf8("Müller Öß"), 1, 1, 1950},
        LineCase{"overlong UTF-8 is code page 850", "A\xc0\xaf;1;1;1950;", QString::fromUtf8("A└»"),
                 1, 1, 1950},
        LineCase{"code page 850 line cut at 255 bytes", QByteArray(249, '\x81') + ";1;2;1990;",
                 QString(130, u'ü'), 1, 2, 1},
        LineCase{"byte order marks before the name are dropped, one within it kept",
                 "\xEF\xBB\xBF\xEF\xBB\xBF"
                 "An\xEF\xBB\xBFna;1;2;1950;",
                 QStringLiteral("An") + QChar(0xFEFF) + QStringLiteral("na"), 1, 2, 1950},
        LineCase{"more separators than fields go to the year", "Al;1;2;3;4;5;6;7;8;", "Al", 1, 2,
                 3},
        LineCase{"fields past the first sixteen bytes", "Anna Maria Berg-Lindqvist;17;11;1961;",
                 "Anna Maria Berg-Lindqvist", 17, 11, 1961},
        LineCase{"controls in a name are kept", "Tab\there\x01 \xe2\x80\xa8;1;1;1950;",
                 QString::fromUtf8("Tab\there\x01 \u2028"), 1, 1, 1950}),
    [](const testing::TestParamInfo<LineCase>& info) {
        // Test names may hold only letters, digits and underscores, so the descriptions can't
        // serve as names. The index keeps them unique, and PrintTo() supplies the description.
        return "Case" + std::to_string(info.index);
    });

TEST(PersonFile, AByteOrderMarkIsNotWrittenBack) {
    TestDirectory dir;
    dir.write(DataFile, "\xEF\xBB\xBFJ\xc3\xb6rg;7;3;1961;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile), "J\xc3\xb6rg;7;3;1961;\r\n");
}

// Holds for a single line already in the form that save() writes: UTF-8, a separator after the
// year, CR LF at the end. Other input is rewritten to that form, as the tests with line feeds and
// code page 850 show.
TEST(PersonFile, LineIsWrittenBackIdentically) {
    TestDirectory dir;
    const QByteArray line = "Anna Berg;7;3;1961;\r\n";
    dir.write(DataFile, line);
    PersonList list;
    list.load(dir.file(DataFile));
    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile), line);
}

TEST(PersonFile, LoadReversesAndSaveWritesFromTheFront) {
    TestDirectory dir;
    dir.write(DataFile, "A;1;1;1901;\r\nB;2;2;1902;\r\nC;3;3;1903;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    // A, B, C in the file become C, B, A in the list, because each line read goes to the front.
    // add() puts D in front of them, and the save keeps that order.
    EXPECT_EQ(names(list), (QStringList{"C", "B", "A"}));

    list.add("D", {4, 4, 1904});
    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile), "D;4;4;1904;\r\nC;3;3;1903;\r\nB;2;2;1902;\r\nA;1;1;1901;\r\n");
}

TEST(PersonFile, LongLineSkipsItsRestAndTheNextLineIsRead) {
    TestDirectory dir;
    // The first 255 characters are all X, so no separator is seen and the line counts as a year
    // alone, which gives an empty name and year 0. The rest must be skipped up to the line end;
    // read as a line of its own it would make a third record.
    dir.write(DataFile, QByteArray(300, 'X') + ";1;1;1;\r\nB;2;3;1999;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    const std::vector<Loaded> loaded = records(list);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "B");
    EXPECT_EQ(loaded[0].year, 1999);
    EXPECT_EQ(loaded[1].name, "");
    EXPECT_EQ(loaded[1].year, 0);
}

TEST(PersonFile, LineFeedOnlyFileIsReadAndSavedWithCrLf) {
    TestDirectory dir;
    // The last line ends with the file instead of a line feed and must still be read.
    dir.write(DataFile, "A;1;2;1990;\nB;3;4;1991");
    PersonList list;
    list.load(dir.file(DataFile));
    const std::vector<Loaded> loaded = records(list);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].name, "B");
    EXPECT_EQ(loaded[0].year, 1991);
    EXPECT_EQ(loaded[1].name, "A");
    EXPECT_EQ(loaded[1].year, 1990);

    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile), "B;3;4;1991;\r\nA;1;2;1990;\r\n");
}

TEST(PersonFile, EveryKindOfLineEndEndsALine) {
    TestDirectory dir;
    // CR LF counts as one end, but the two CRs after D are two, with an empty line between them.
    // That line becomes the record with the empty name.
    dir.write(DataFile, "A;1;1;1901;\rB;2;2;1902;\r\nC;3;3;1903;\nD;4;4;1904;\r\rE;5;5;1905;");
    PersonList list;
    list.load(dir.file(DataFile));
    EXPECT_EQ(names(list), (QStringList{"E", "", "D", "C", "B", "A"}));
}

TEST(PersonFile, OldCodePageIsSavedAsUtf8AndNoNameBreaksALine) {
    TestDirectory dir;
    // The encoding is decided line by line: 0x81 makes the first line code page 850, while the
    // second is valid UTF-8 and stays as it is.
    dir.write(DataFile, "M\x81ller;1;2;1950;\r\nJ\xc3\xb6rg;3;4;1960;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    // Written as they are, these two characters would split the record at the next load. Each has
    // become a blank in the file, and the last one stays at the end of the name.
    list.add("Line\nBreak\r", {5, 6, 1970});
    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile),
              "Line Break ;5;6;1970;\r\nJ\xc3\xb6rg;3;4;1960;\r\nM\xc3\xbcller;1;2;1950;\r\n");
}

TEST(PersonFile, EmptyAndMissingFilesGiveAnEmptyRegister) {
    TestDirectory dir;
    dir.write(DataFile, "");
    for (const QString& path : {dir.file(DataFile), dir.file("NONE.DAT")}) {
        SCOPED_TRACE(path.toStdString());
        PersonList list;
        // load() replaces what the list holds, even if there is no file to read, so this record
        // must be gone afterwards.
        list.add("left over", {1, 1, 2000});
        list.load(path);
        EXPECT_EQ(list.count(), 0);
        EXPECT_TRUE(records(list).empty());
    }

    PersonList empty;
    // Saving an empty list is not skipped: it succeeds and creates a file of 0 bytes.
    ASSERT_TRUE(empty.save(dir.file("NEW.DAT")).ok);
    EXPECT_TRUE(QFile::exists(dir.file("NEW.DAT")));
    EXPECT_EQ(dir.read("NEW.DAT"), "");
}

TEST(PersonFile, LinesBeyondTheMaximumSurviveASave) {
    TestDirectory dir;
    QByteArray loadedPart;
    QByteArray beyond;
    QList<QByteArray> expectedFront;
    for (int i = 0; i < RegisterSize; ++i) {
        const QByteArray line = "P" + QByteArray::number(i) + ";1;2;2000;\r\n";
        loadedPart += line;
        // The load takes in RegisterSize lines and reverses them, so the expected front part is
        // built backwards. The lines beyond keep their own order and follow it.
        expectedFront.prepend(line);
    }
    // None of these lines has the form that save() gives a record, so parsing and rewriting them
    // would show as a difference.
    for (int i = 0; i < 15; ++i)
        beyond += "extra " + QByteArray::number(i) + "\r\n";
    beyond += "raw \xff;;\r\n"; // not UTF-8: must come back byte for byte
    dir.write(DataFile, loadedPart + beyond);

    PersonList list;
    list.load(dir.file(DataFile));
    EXPECT_EQ(list.count(), RegisterSize);
    EXPECT_EQ(list.find("extra 0"), nullptr);

    ASSERT_TRUE(list.save(dir.file(DataFile)).ok);
    EXPECT_EQ(dir.read(DataFile), expectedFront.join() + beyond);
}

TEST(PersonNames, CutKeepsSurrogatePairsWhole) {
    const QString face = QString::fromUcs4(U"\U0001F600");
    // The face takes two UTF-16 units, so 129 letters and the face are 130 characters but 131
    // units. A cut at 130 units would leave half a pair; the expected name keeps the face and
    // loses only "bc".
    const QString name = QString(129, u'a') + face + "bc";
    const QString expected = QString(129, u'a') + face;

    TestDirectory dir;
    dir.write(DataFile, name.toUtf8() + ";1;1;2000;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    ASSERT_EQ(list.count(), 1);
    EXPECT_EQ(records(list)[0].name, expected);

    EXPECT_EQ(list.add(name, {1, 1, 2000}).name(), expected);
    // Here the letters alone fill the limit of 130, so the face is dropped as a whole.
    EXPECT_EQ(Characters::cut(QString(130, u'a') + face, 130), QString(130, u'a'));
}

TEST(PersonList, FindRemoveAndSetDate) {
    TestDirectory dir;
    dir.write(DataFile, "Anna;1;1;1901;\r\nanna;2;2;1902;\r\nAnna;3;3;1903;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));

    // The list now runs Anna 1903, anna 1902, Anna 1901. find() wants the exact name, so neither
    // another case nor its beginning matches.
    PersonRecord* first = list.find("Anna");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->birth.year, 1903); // the first from the front
    EXPECT_EQ(list.find("ANNA"), nullptr);
    EXPECT_EQ(list.find("Ann"), nullptr);

    // This reference and the pointer first are both used after the 100 adds, so add() must leave
    // existing records at their addresses. A store that moves its records as it grows would leave
    // both dangling.
    PersonRecord& other = *list.find("anna");
    for (int i = 0; i < 100; ++i)
        list.add(QString::number(i), {1, 1, 2000});
    list.setDate(other, {9, 10, 1911}); // still the same record after the adds
    EXPECT_EQ(list.find("anna")->birth.day, 9);
    EXPECT_EQ(list.find("anna")->birth.month, 10);

    list.remove(*first);
    // 3 loaded and 100 added make 103, less the one removed. With the record of 1903 gone, find()
    // reaches the other Anna, of 1901.
    EXPECT_EQ(list.count(), 102);
    ASSERT_NE(list.find("Anna"), nullptr);
    EXPECT_EQ(list.find("Anna")->birth.year, 1901);

    list.clear();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.find("anna"), nullptr);
}

TEST(PersonList, FindsANameAsReadInEitherEncodingAndAsGiven) {
    TestDirectory dir;
    // UTF-8 after a byte order mark, code page 850, a replacement character as read, and a name
    // cut at the load.
    dir.write(
        DataFile,
        "\xEF\xBB\xBFJ\xc3\xb6rg;1;1;1901;\r\nM\x81ller;2;2;1902;\r\nR\xef\xbf\xbd;3;3;1903;\r\n" +
            QByteArray(140, 'N') + ";4;4;1904;\r\n");
    PersonList list;
    list.load(dir.file(DataFile));
    list.add(QString::fromUtf8("Ève"), {5, 5, 1905});

    // find() neither trims nor cuts the name it is given. "Müller" with a blank at its end finds
    // nothing, and neither do 140 N, although the line with 140 N is stored under 130 of them.
    const struct {
        QString name;
        int year; // 0: not found
    } cases[] = {
        {QString::fromUtf8("Jörg"), 1901},        {QString::fromUtf8("Müller"), 1902},
        {QString::fromUtf8("R\uFFFD"), 1903},     {QString(130, u'N'), 1904},
        {QString::fromUtf8("Ève"), 1905},         {QString::fromUtf8("Jorg"), 0},
        {QString::fromUtf8("M\u00fcller "), 0},   {QString(140, u'N'), 0},
        {QStringLiteral("R") + QChar(0xD800), 0}, // a lone surrogate, unlike any name read
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const PersonRecord* found = list.find(c.name);
        EXPECT_EQ(found ? found->birth.year : 0, c.year);
    }
}

TEST(PersonFile, FailedSaveKeepsTheOldFileAndSaysWhy) {
    TestDirectory dir;
    const QString locked = dir.file("locked");
    ASSERT_TRUE(QDir().mkdir(locked));
    const QString path = locked + "/" + DataFile;
    const QByteArray old = "Old;1;1;1900;\r\n";
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(old);
    }
    // The file itself may be written: only writing in place could change it.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ReadOther | QFileDevice::WriteOther);
    // Others need to enter this directory to reach the locked one; without that the save would
    // fail before it got there.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                          QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                          QFileDevice::ExeOther);
    // With no write permission here, no file can be created beside the register and no name can be
    // replaced.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);

    PersonList list;
    list.add("New", {2, 2, 2002});
    SaveResult result;
    {
        OrdinaryUser user;
        // Permissions don't hold back a user with root's rights, so a trial file is made first. If
        // that works, the save would succeed as well and the checks below would have nothing to
        // show.
        QFile probe(locked + "/probe");
        if (probe.open(QIODevice::WriteOnly)) {
            probe.remove();
            GTEST_SKIP() << "the directory stays writable for this user";
        }
        result = list.save(path);
    }
    // Entries can't be removed from a directory without write permission, so the owner gets it
    // back once the save is done.
    QFile::setPermissions(locked,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    // The register is the only file left, so the failed save has left no temporary file behind.
    EXPECT_EQ(QDir(locked).entryList(QDir::Files), QStringList{DataFile});
}

TEST(PersonFile, SaveCutShortKeepsTheOldFile) {
    TestDirectory dir;
    const QByteArray old = "Old;1;1;1900;\r\n";
    dir.write(DataFile, old);
    PersonList list;
    // These records need 14890 bytes, 12 for each besides its name and 2890 for the digits of the
    // names, far more than the 64 given to the limit below. The old file has 15.
    for (int i = 0; i < 1000; ++i)
        list.add(QString::number(i), {1, 1, 2000});

    SaveResult result;
    {
        // Lives only as long as this block, so the checks afterwards run without the limit.
        FileSizeLimit limit(64);
        result = list.save(dir.file(DataFile));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.reason.isEmpty());
    EXPECT_EQ(dir.read(DataFile), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{DataFile});
}

} // namespace

// Only the plain space counts as a blank: a tab or a no-break space at the edge stays, and so does
// a space within the name. A name of nothing but blanks becomes empty; Qt compares a null and an
// empty QString as equal, so the last check accepts either.
TEST(PersonNames, OnlyBlanksAroundANameAreRemoved) {
    EXPECT_EQ(PersonList::withoutSurroundingBlanks(QStringLiteral("  Anna Berg ")),
              QStringLiteral("Anna Berg"));
    EXPECT_EQ(PersonList::withoutSurroundingBlanks(QStringLiteral("\tAnna\u00a0")),
              QStringLiteral("\tAnna\u00a0"));
    EXPECT_EQ(PersonList::withoutSurroundingBlanks(QStringLiteral("   ")), QString());
}
