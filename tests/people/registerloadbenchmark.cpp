// SPDX-License-Identifier: GPL-3.0-or-later
#include "people/personlist.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Loading a full register against its floors: plain loops that read the same file line by
// line, keeping nothing, keeping every line, or decoding each into one reused text.
namespace {

QString registerPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString file = dir.filePath(QStringLiteral("CYC.DAT"));
        QByteArray contents;
        for (int i = 0; i < RegisterSize; ++i)
            contents += "Person number " + QByteArray::number(i) + ";" +
                        QByteArray::number(i % 28 + 1) + ";" + QByteArray::number(i % 12 + 1) +
                        ";" + QByteArray::number(1900 + i % 100) + ";\r\n";
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(contents);
        return file;
    }();
    return path;
}

void plainGetlineLoop(benchmark::State& state) {
    const std::string path = QFile::encodeName(registerPath()).toStdString();
    for (auto _ : state) {
        std::ifstream in(path);
        std::string line;
        int lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(plainGetlineLoop)->Unit(benchmark::kMillisecond);

// The same loop keeping each line, as any load must keep something of every record.
void keepingGetlineLoop(benchmark::State& state) {
    const std::string path = QFile::encodeName(registerPath()).toStdString();
    for (auto _ : state) {
        std::ifstream in(path);
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        benchmark::DoNotOptimize(lines.data());
        state.PauseTiming();
        lines = {};
        state.ResumeTiming();
    }
}
BENCHMARK(keepingGetlineLoop)->Unit(benchmark::kMillisecond);

// The same loop as a Qt program writes it: lines decoded into one reused text.
void textStreamLoop(benchmark::State& state) {
    const QString path = registerPath();
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QTextStream in(&file);
        QString line;
        int lines = 0;
        while (in.readLineInto(&line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(textStreamLoop)->Unit(benchmark::kMillisecond);

// Into an empty list, as at start-up; freeing the records belongs to the end.
void registerLoad(benchmark::State& state) {
    const QString path = registerPath();
    state.SetLabel("ratio:plainGetlineLoop:<=2 ratio:keepingGetlineLoop ratio:textStreamLoop");
    for (auto _ : state) {
        auto list = std::make_unique<PersonList>();
        list->load(path);
        benchmark::DoNotOptimize(list->count());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(registerLoad)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
