// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's help and error texts that list the languages and the export formats,
// built from their tables.
#include "app/commandline.h"
#include "app/exportcommand.h"
#include "core/languagetable.h"

#include <QStringList>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

// Runs the command line parser on option lists and compares its help and error texts word for
// word, so a language or format added to the tables changes what is expected here. The helper puts
// the program's name in front, as the first argument of a real command line. The export test goes
// one step further and hands the parsed request to the export command.
CommandLineRequest parse(const QStringList& options) {
    return CommandLine().parse(QStringList{QStringLiteral("cyclarin")} + options);
}

TEST(CommandLineTexts, HelpListsTheFormatsAndTheLanguages) {
    const QString help = CommandLine().helpText();
    EXPECT_TRUE(help.contains(QStringLiteral("Write the chart to a .png, .svg or .pdf file.")))
        << help.toStdString();
    EXPECT_TRUE(help.contains(QStringLiteral("Texts in en, de, nl, es or ca.")))
        << help.toStdString();
}

TEST(CommandLineTexts, LanguageCodesInAnyCase) {
    // Ends with --language, so that the code appended in each round becomes its value.
    const QStringList anna = {QStringLiteral("--values"), QStringLiteral("--person=Anna;5;1;1996"),
                              QStringLiteral("--language")};
    for (int index = 0; index < LanguageTable::Count; ++index)
        for (const QString& code :
             {LanguageTable::code(index), LanguageTable::code(index).toUpper()}) {
            // Both spellings, such as "de" and "DE", must give the same table index.
            const CommandLineRequest request = parse(anna + QStringList{code});
            EXPECT_EQ(request.action, CommandLineRequest::Action::Values)
                << request.error.toStdString();
            EXPECT_EQ(request.language, index) << code.toStdString();
        }
    // A code outside the table must be refused with the whole list and the rejected code in
    // quotes.
    const CommandLineRequest unknown = parse(anna + QStringList{QStringLiteral("fr")});
    ASSERT_EQ(unknown.action, CommandLineRequest::Action::Error);
    EXPECT_TRUE(unknown.error.startsWith(
        QStringLiteral("--language takes en, de, nl, es or ca, not \"fr\".")))
        << unknown.error.toStdString();
}

TEST(CommandLineTexts, AnUnknownExtensionIsToldTheKnownOnes) {
    CommandLineRequest request = parse({QStringLiteral("--export"), QStringLiteral("c.gif"),
                                        QStringLiteral("--person=Anna;5;1;1996")});
    // The parser accepts c.gif as an export; the extension is refused only when the command runs.
    ASSERT_EQ(request.action, CommandLineRequest::Action::Export) << request.error.toStdString();
    // Stands in for the error stream, so that the message can be read back after a rewind.
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(ExportCommand::run(request, stdout, err), 2);
    std::rewind(err);
    char line[256] = {};
    ASSERT_NE(std::fgets(line, sizeof line, err), nullptr);
    std::fclose(err);
    EXPECT_STREQ(line, "cyclarin: c.gif: the file name must end in .png, .svg or .pdf.\n");
}

} // namespace
