// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/inifile.h"

#include <gtest/gtest.h>

namespace {

// Runs byte strings through IniFile::parse, changes entries with setText or setBlock, and compares
// the exact bytes that serialize returns. The tests then parse those bytes again, apart from the
// last one, so a value has to survive both directions and not only look right in the output.
// Sections and keys are looked up through value, which gives an empty optional when nothing
// matches. Expected output is spelled out in full because lines that were not touched matter as
// much as the one that changed.
const QString Cyclarin = QStringLiteral("Cyclarin");

// Turns an absent entry into a visible marker, so that a missing key cannot be mistaken for a key
// whose text is empty.
QString text(const IniFile& file, const char* key, const QString& section = Cyclarin) {
    const auto value = file.value(section, QString::fromLatin1(key));
    return value ? value->text : QStringLiteral("<missing>");
}

// Hand-written files: what the reader makes of them and what a save that
// changes one entry writes back.
TEST(IniFile, HandWrittenLinesLoadAndAreWrittenBackAsTheyStood) {
    // Each row is parsed on its own, and value is what key holds before NumDays is set. In the row
    // with two equal keys, the lookup gives 50 from the later block, setting 7 replaces that 50,
    // and the earlier 40 is still written.
    const struct {
        const char* name;
        QByteArray file;
        const char* key;
        QString value;
        QByteArray afterSettingNumDays; // NumDays=7
    } cases[] = {
        {"a line with no key stays and does not become a key", "[Cyclarin]\n =x\nName1=Anna\n",
         "Name1", "Anna", "[Cyclarin]\n =x\nName1=Anna\nNumDays=7\n"},
        {"comments, blanks and lines without '=' stay where they were",
         "; mine\n[Cyclarin]\n# note\ngarbage line\n\nName1=Anna\n\n", "Name1", "Anna",
         "; mine\n[Cyclarin]\n# note\ngarbage line\n\nName1=Anna\nNumDays=7\n\n"},
        {"lone CR ends a line", "[Cyclarin]\rName1=Anna\rLDay1=3\r", "LDay1", "3",
         "[Cyclarin]\nName1=Anna\nLDay1=3\nNumDays=7\n"},
        {"a raw tab loads without breaking its neighbours and is written escaped",
         "[Cyclarin]\nName1=A\tB\nName2=Cara\n", "Name2", "Cara",
         "[Cyclarin]\nName1=A\\tB\nName2=Cara\nNumDays=7\n"},
        {"a code page 850 name is written again in UTF-8", "[Cyclarin]\nName1=M\x81ller\nName2=x\n",
         "Name1", QStringLiteral("Müller"),
         "[Cyclarin]\nName1=M\xC3\xBCller\nName2=x\nNumDays=7\n"},
        {"an existing entry changes in place, spaces round its key kept elsewhere",
         "[Cyclarin]\n Name1 = Anna\nNumDays=31\nLDay1=1\n", "Name1", " Anna",
         "[Cyclarin]\n Name1 = Anna\nNumDays=7\nLDay1=1\n"},
        {"the later of two equal keys counts and changes",
         "[Cyclarin]\nNumDays=40\n[Other]\nk=v\n[Cyclarin]\nNumDays=50\n", "NumDays", "50",
         "[Cyclarin]\nNumDays=40\n[Other]\nk=v\n[Cyclarin]\nNumDays=7\n"},
        {"a byte order mark stays", "\xEF\xBB\xBF[Cyclarin]\nName1=Anna\n", "Name1", "Anna",
         "\xEF\xBB\xBF[Cyclarin]\nName1=Anna\nNumDays=7\n"},
        {"entries before any section stay outside it", "loose=1\n[Cyclarin]\n", "NumDays",
         "<missing>", "loose=1\n[Cyclarin]\nNumDays=7\n"},
        {"a new section follows a blank line", "[Other]\nk=v\n", "NumDays", "<missing>",
         "[Other]\nk=v\n\n[Cyclarin]\nNumDays=7\n"},
        {"a section with only its header is followed at once", "[Other]\n", "NumDays", "<missing>",
         "[Other]\n[Cyclarin]\nNumDays=7\n"},
        {"a last line without its line end", "[Cyclarin]\nName1=Anna", "Name1", "Anna",
         "[Cyclarin]\nName1=Anna\nNumDays=7\n"},
        {"a new key goes to the section's last block, before its blank lines",
         "[Cyclarin]\na=1\n[Other]\nk=v\n[Cyclarin]\nb=2\n\n[Z]\n", "b", "2",
         "[Cyclarin]\na=1\n[Other]\nk=v\n[Cyclarin]\nb=2\nNumDays=7\n\n[Z]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IniFile file = IniFile::parse(c.file);
        EXPECT_EQ(text(file, c.key), c.value);
        // A line such as " =x" has nothing before its equals sign. It is kept for writing but must
        // not become reachable under an empty key.
        EXPECT_FALSE(file.value(Cyclarin, QString()).has_value());
        // The result is true because the text really changes: NumDays is absent, 31 or 50 in these
        // rows, never already 7.
        EXPECT_TRUE(file.setText(Cyclarin, QStringLiteral("NumDays"), QStringLiteral("7")));
        EXPECT_EQ(file.serialize(), c.afterSettingNumDays);
        // What was written reads back the same.
        const IniFile back = IniFile::parse(file.serialize());
        EXPECT_EQ(text(back, "NumDays"), QStringLiteral("7"));
        // Where the row looks at NumDays itself, its old value has just been replaced by 7, so
        // only other keys can still be compared with the table.
        if (QLatin1String(c.key) != QLatin1String("NumDays")) {
            EXPECT_EQ(text(back, c.key), c.value);
        }
    }
}

TEST(IniFile, AnyTextSurvivesOnOneLine) {
    // Texts that could break a line-based format or be misread on the way back: line ends, control
    // characters, unpaired surrogate halves, text that looks like a block and literal backslashes
    // that look like escapes. Outer spaces and an empty text must survive as well.
    const QString texts[] = {
        QStringLiteral("Line\nBreak"),
        QStringLiteral("trailing newline\n"),
        QStringLiteral("cr\rtab\tnul%1bell\adel\x7f").arg(QChar(0)),
        QStringLiteral("c1 \u0085 ls \u2028 ps \u2029"),
        QString(QChar(0xD800)) + QStringLiteral("lone halves") + QChar(0xDC00),
        QStringLiteral("a pair \U0001F600 stays raw"),
        QStringLiteral("@Block(00)"),
        QStringLiteral("back\\slash\\u0041 \\n"),
        QStringLiteral(" spaced "),
        QString(),
    };
    IniFile file;
    // Incremented before use, so the names run from Name1 to Name10, and k is left at 10 for the
    // line count below.
    int k = 0;
    for (const QString& t : texts)
        file.setText(Cyclarin, QStringLiteral("Name%1").arg(++k), t);
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    file.setBlock(Cyclarin, QStringLiteral("MainPos"), QByteArray("\0\1\n\r", 4));
    const QByteArray bytes = file.serialize();
    // The cast matters where char is signed: the UTF-8 bytes of the emoji would otherwise be
    // negative and fail the comparison.
    for (const char c : bytes)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);
    EXPECT_FALSE(bytes.contains("\xE2\x80\xA8")); // U+2028 raw
    // One header, one line for each text and one for the block: 1 + 10 + 1 = 12. An unescaped line
    // feed would raise the count.
    EXPECT_EQ(bytes.count('\n'), 1 + k + 1);

    const IniFile back = IniFile::parse(bytes);
    k = 0;
    for (const QString& t : texts)
        EXPECT_EQ(back.value(Cyclarin, QStringLiteral("Name%1").arg(++k))->text, t);
    EXPECT_EQ(back.value(Cyclarin, QStringLiteral("MainPos"))->block, QByteArray("\0\1\n\r", 4));
}

// A hand-edited or damaged file may hold raw control characters anywhere;
// they are written back in the escaped form, and what was read stays what it was.
TEST(IniFile, RawControlCharactersAreWrittenEscapedAndReadBackTheSame) {
    // The literal is split after "[Ab\x01" because a hexadecimal escape takes as many digits as
    // follow, and the c would be read as one of them.
    static const char raw[] = "[Cyclarin]\n"
                              "Name1=A\0nn\x01\x7f \xc2\x85\xc2\x9f\n"
                              "Name2=\tBen\x1b[0m\n"
                              "; a note\0 with a NUL\n"
                              "\x0b Name3 = Cara\x0b\n"
                              "\x01Name4=Dan\n"
                              "garbage\x1b]0;x\x07\n"
                              "\x0c[Other]\x0b\n"
                              "k=v\n"
                              "[Ab\x01"
                              "c]\n"
                              "k=w\n";
    // The size comes from the array, since the text holds zero bytes. The one subtracted is the
    // terminator that the compiler adds.
    const QByteArray file(raw, sizeof raw - 1);
    ASSERT_EQ(file.count('\0'), 2);
    IniFile ini = IniFile::parse(file);
    const QByteArray written = ini.serialize();
    EXPECT_EQ(written, QByteArray("[Cyclarin]\n"
                                  "Name1=A\\u0000nn\\u0001\\u007f \\u0085\\u009f\n"
                                  "Name2=\\tBen\\u001b[0m\n"
                                  "; a note\\u0000 with a NUL\n"
                                  "Name3= Cara\\u000b\n"
                                  "\\u0001Name4=Dan\n"
                                  "garbage\\u001b]0;x\\u0007\n"
                                  "[Other]\n"
                                  "k=v\n"
                                  "[Ab\\u0001c]\n"
                                  "k=w\n"));
    for (const char c : written)
        EXPECT_TRUE(c == '\n' || static_cast<unsigned char>(c) >= 0x20) << int(c);

    const IniFile back = IniFile::parse(written);
    EXPECT_EQ(text(back, "Name1"), text(ini, "Name1"));
    // Eleven bytes: seven single ones, counting the NUL and the space, and two pairs for U+0085
    // and U+009F.
    EXPECT_EQ(text(back, "Name1"), QString::fromUtf8("A\0nn\x01\x7f \xc2\x85\xc2\x9f", 11));
    EXPECT_EQ(text(back, "Name2"), QStringLiteral("\tBen\x1b[0m"));
    EXPECT_EQ(text(back, "Name3"), QStringLiteral(" Cara\x0b"));
    EXPECT_EQ(text(back, "Name4"), QStringLiteral("<missing>"));
    EXPECT_EQ(text(back, "k", QStringLiteral("Other")), QStringLiteral("v"));
    // The escaped form is stable. Writing it a second time must not escape the backslashes again.
    EXPECT_EQ(back.serialize(), written);
}

// More entries than lines would suggest, and many new ones: the lookup
// tables grow and keep every entry.
TEST(IniFile, EveryEntryOfALargeFileStaysFoundAsItGrows) {
    QByteArray contents = "[Cyclarin]\n";
    for (int i = 0; i < 3000; ++i)
        contents += "Key" + QByteArray::number(i) + "=" + QByteArray::number(i * 7) + "\n";
    for (int i = 0; i < 2000; ++i)
        contents += "[S" + QByteArray::number(i) + "]\nk=" + QByteArray::number(i) + "\n";
    IniFile file = IniFile::parse(contents);
    // Adds 1500 entries spread over seven new sections, under key names that Cyclarin already has.
    // Key8, for instance, goes to New1 with the text 8, so a lookup that ignored the section would
    // find the wrong one.
    for (int i = 0; i < 3000; i += 2)
        EXPECT_TRUE(file.setText(QStringLiteral("New%1").arg(i % 7), QStringLiteral("Key%1").arg(i),
                                 QString::number(i)));
    for (int i = 0; i < 3000; i += 3)
        EXPECT_TRUE(file.setText(Cyclarin, QStringLiteral("Key%1").arg(i), QStringLiteral("x")));
    const IniFile back = IniFile::parse(file.serialize());
    // The grown object is checked as well as the reparsed one, because parsing builds its lookup
    // from scratch and would hide an entry lost while growing.
    for (const IniFile* ini : {static_cast<const IniFile*>(&file), &back}) {
        // Mismatches are counted and compared once, which keeps a broken lookup from printing
        // thousands of failures.
        int wrong = 0;
        for (int i = 0; i < 3000; ++i) {
            const QString key = QStringLiteral("Key%1").arg(i);
            // Key4 shows the pattern: 4 is not divisible by 3, so Cyclarin still holds 28, and
            // being even it also has 4 in New4. Key3 had 21 and now holds x.
            wrong += text(*ini, key.toLatin1()) != (i % 3 ? QString::number(i * 7) : "x");
            if (i % 2 == 0)
                wrong += text(*ini, key.toLatin1(), QStringLiteral("New%1").arg(i % 7)) !=
                         QString::number(i);
        }
        for (int i = 0; i < 2000; ++i)
            wrong += text(*ini, "k", QStringLiteral("S%1").arg(i)) != QString::number(i);
        EXPECT_EQ(wrong, 0);
    }
}

TEST(IniFile, AnUnchangedFileIsWrittenBackByteForByteApartFromLineEnds) {
    const QByteArray file =
        "[Cyclarin]\r\nName1 =  Anna \r\n; c\r\n\r\n[x]\r\nMainPos=@Block(0a0B)\r\n";
    IniFile ini = IniFile::parse(file);
    // Setting the text an entry already has reports no change. The spaces after the equals sign
    // belong to the value, so they have to be given here too.
    EXPECT_FALSE(ini.setText(Cyclarin, QStringLiteral("Name1"), QStringLiteral("  Anna ")));
    QByteArray expected = file;
    expected.replace("\r\n", "\n");
    EXPECT_EQ(ini.serialize(), expected);
}

} // namespace
